/*
 * Declares the suggestion form's view model and its value-type output, which QML reads as one
 * property and refreshes on outputChanged. The view model reaches services only through the
 * injected shared pointers.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "app/scenes/support/SupportRouterTypes.h"

class AuthServiceProtocol;
class ContactUsRepositoryProtocol;
class LinksServiceProtocol;

struct SuggestNewFeatureViewModelOutput
{
    Q_GADGET
    QML_VALUE_TYPE(suggestNewFeatureOutput)
    Q_PROPERTY(QString featureDescriptionInputText MEMBER featureDescriptionInputText)
    Q_PROPERTY(bool isAnonymousFeedback MEMBER isAnonymousFeedback)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
    // empty while absent
    Q_PROPERTY(QString featureDescriptionValidationError READ featureDescriptionValidationErrorText)
    Q_PROPERTY(bool isSubmitDisabled READ isSubmitDisabled)
public:
    QString featureDescriptionInputText;
    bool isAnonymousFeedback = false;
    bool isLoading = false;
    bool showFeatureDescriptionValidationError = false;  // set by every submit attempt, never cleared

    // Present only after a submit attempt on text with fewer than five user-perceived characters.
    std::optional<QString> featureDescriptionValidationError() const;
    bool isSubmitDisabled() const;

    // Compares every field, the show flag included.
    bool operator==(const SuggestNewFeatureViewModelOutput &) const = default;

private:
    QString featureDescriptionValidationErrorText() const
    {
        return featureDescriptionValidationError().value_or(QString());
    }
};

// The feature suggestion: one text, sent under the user name or anonymously; the result screen
// only when the service took it, else the error alert over the unchanged form.
class SuggestNewFeatureViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(SuggestNewFeatureViewModelOutput output READ output NOTIFY outputChanged)
    Q_PROPERTY(QString questionTitle READ cleanedQuestionTitle CONSTANT)
    Q_PROPERTY(QString anonymousTitle READ cleanedAnonymousTitle CONSTANT)

public:
    using Output = SuggestNewFeatureViewModelOutput;
    // The one input; the text and the anonymity flag arrive through the setters below instead.
    enum class Input { SubmitButtonTapped };
    Q_ENUM(Input)

    SuggestNewFeatureViewModel(ContactUsFlowRouterEvents router,
                               std::shared_ptr<ContactUsRepositoryProtocol> repository,
                               std::shared_ptr<AuthServiceProtocol> authService,
                               std::shared_ptr<LinksServiceProtocol> linksService, QObject *parent = nullptr);

    // A reference into the live state, which the setters and the submission change in place.
    const Output &output() const { return m_output; }
    Q_INVOKABLE void dispatchInput(Input input);
    Q_INVOKABLE void setFeatureDescription(const QString &text);
    Q_INVOKABLE void setAnonymousFeedback(bool anonymous);

    // "suggest_new_feature_2" without its asterisks.
    static QString cleanedQuestionTitle();
    // "suggest_new_feature_4" without the word "feedback", trimmed.
    static QString cleanedAnonymousTitle();

signals:
    void outputChanged();

private:
    // Runs on the input dispatch: it checks the guards, sets isLoading and starts the request.
    void submitButtonTapped();
    // Computed per submit, so toggling anonymity just before tapping decides the address sent.
    QString email() const;
    // The reply callback given to runSupportSubmission, called only while this object lives.
    void finishSubmission(bool sent);

    Output m_output;
    // Receives the result screen or the error alert; nothing else is routed from here.
    ContactUsFlowRouterEvents m_router;
    std::shared_ptr<ContactUsRepositoryProtocol> m_repository;
    std::shared_ptr<AuthServiceProtocol> m_authService;
    std::shared_ptr<LinksServiceProtocol> m_linksService;
};
