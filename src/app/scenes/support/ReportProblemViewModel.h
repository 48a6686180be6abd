#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "app/scenes/support/ReportProblemTypes.h"
#include "app/scenes/support/SupportRouterTypes.h"
#include "core/api/clients/contactus/ReportIssue.h"

class AuthServiceProtocol;
class ContactUsRepositoryProtocol;
class LinksServiceProtocol;

struct ReportProblemViewModelOutput
{
    Q_GADGET
    QML_VALUE_TYPE(reportProblemOutput)
    Q_PROPERTY(int selectedProblemType READ selectedProblemTypeValue)
    Q_PROPERTY(QString selectedProblemTitle READ selectedProblemTitle)
    // the four texts, in the order of forms
    Q_PROPERTY(QStringList texts READ texts)
    // empty while absent
    Q_PROPERTY(QString errorMessageValidationError READ errorMessageValidationErrorText)
    Q_PROPERTY(bool isSubmitDisabled READ isSubmitDisabled)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
public:
    QList<ReportProblemType> problems = allReportProblemTypes();
    QList<ReportFormType> forms = allReportFormTypes();
    ReportProblemType selectedProblemType = ReportProblemType::unableToConnectToVPN;
    QString problemDescriptionInputText;
    QString errorMessageDescriptionInputText;
    QString locationInputText;
    QString internetProviderInputText;
    bool isLoading = false;
    bool showErrorMessageValidationError = false;  // set by every submit attempt, never cleared

    // Despite its name, the rule is on the problem description.
    std::optional<QString> errorMessageValidationError() const;
    // Looks not at isLoading: a second submit in flight is dropped by the view model instead.
    bool isSubmitDisabled() const;

    bool operator==(const ReportProblemViewModelOutput &) const = default;

private:
    int selectedProblemTypeValue() const { return int(selectedProblemType); }
    QString selectedProblemTitle() const { return reportProblemTitle(selectedProblemType); }
    QStringList texts() const;
    QString errorMessageValidationErrorText() const { return errorMessageValidationError().value_or(QString()); }
};

// The problem report: eight types, four texts, one report sent through the repository; the
// result screen only when the service took it, else the error alert over the unchanged form.
class ReportProblemViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(ReportProblemViewModelOutput output READ output NOTIFY outputChanged)
    // output.problems as {type, title}
    Q_PROPERTY(QVariantList problems READ problemItems CONSTANT)
    // output.forms as {form, title, placeholder, isDescription, frameHeight}
    Q_PROPERTY(QVariantList forms READ formItems CONSTANT)

public:
    using Output = ReportProblemViewModelOutput;
    enum class Input { SubmitButtonTapped };
    Q_ENUM(Input)

    ReportProblemViewModel(ContactUsFlowRouterEvents router, std::shared_ptr<ContactUsRepositoryProtocol> repository,
                           std::shared_ptr<AuthServiceProtocol> authService,
                           std::shared_ptr<LinksServiceProtocol> linksService, QObject *parent = nullptr);

    const Output &output() const { return m_output; }
    Q_INVOKABLE void dispatchInput(Input input);

    QString text(ReportFormType form) const;
    // Stores the text as typed; touches nothing else.
    void setText(ReportFormType form, const QString &text);
    void setSelectedProblemType(ReportProblemType type);
    // The view's bindings, with the form and the type as its lists name them.
    Q_INVOKABLE void setText(int form, const QString &text);
    Q_INVOKABLE void setSelectedProblemType(int type);

    QVariantList problemItems() const;
    QVariantList formItems() const;

signals:
    void outputChanged();

private:
    void submitButtonTapped();
    // Read on the main thread at the tap, so text typed later is not part of the report.
    ReportIssue makeReport() const;
    void finishSubmission(bool sent);
    void publish() { emit outputChanged(); }

    Output m_output;
    ContactUsFlowRouterEvents m_router;
    std::shared_ptr<ContactUsRepositoryProtocol> m_repository;
    std::shared_ptr<AuthServiceProtocol> m_authService;
    std::shared_ptr<LinksServiceProtocol> m_linksService;
};
