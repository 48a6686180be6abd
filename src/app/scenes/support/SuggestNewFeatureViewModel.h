#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "app/scenes/support/SupportRouterTypes.h"

class AuthServiceProtocol;
class ContactUsRepositoryProtocol;
class LinksServiceProtocol;

struct SuggestNewFeatureViewModelOutput
{
    QString featureDescriptionInputText;
    bool isAnonymousFeedback = false;
    bool isLoading = false;
    bool showFeatureDescriptionValidationError = false;  // set by every submit attempt, never cleared

    std::optional<QString> featureDescriptionValidationError() const;
    bool isSubmitDisabled() const;

    bool operator==(const SuggestNewFeatureViewModelOutput &) const = default;
};

// The feature suggestion: one text, sent under the user name or anonymously; the result screen
// only when the service took it, else the error alert over the unchanged form.
class SuggestNewFeatureViewModel : public QObject
{
    Q_OBJECT

public:
    using Output = SuggestNewFeatureViewModelOutput;
    enum class Input { submitButtonTapped };
    Q_ENUM(Input)

    SuggestNewFeatureViewModel(ContactUsFlowRouterEvents router,
                               std::shared_ptr<ContactUsRepositoryProtocol> repository,
                               std::shared_ptr<AuthServiceProtocol> authService,
                               std::shared_ptr<LinksServiceProtocol> linksService, QObject *parent = nullptr);

    const Output &output() const { return m_output; }
    void dispatchInput(Input input);
    void setFeatureDescription(const QString &text);
    void setAnonymousFeedback(bool anonymous);

signals:
    void outputChanged();

private:
    void submitButtonTapped();
    QString email() const;
    void finishSubmission(bool sent);

    Output m_output;
    ContactUsFlowRouterEvents m_router;
    std::shared_ptr<ContactUsRepositoryProtocol> m_repository;
    std::shared_ptr<AuthServiceProtocol> m_authService;
    std::shared_ptr<LinksServiceProtocol> m_linksService;
};
