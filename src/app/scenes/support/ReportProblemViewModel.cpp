/*
 * Drives the problem-report form. The output holds the selected type and four texts, and the view
 * edits them through setters keyed by form. A submit sends one report built from them through the
 * repository. Every change is announced as outputChanged, and isLoading blocks a second send until
 * finishSubmission routes to the result screen or raises the error alert.
 */
#include "app/scenes/support/ReportProblemViewModel.h"

#include "app/scenes/support/SupportSubmission.h"
#include "app/scenes/support/SupportTextRule.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"

std::optional<QString> ReportProblemViewModelOutput::errorMessageValidationError() const
{
    return supportTextValidationError(showErrorMessageValidationError, problemDescriptionInputText);
}

namespace {

// The text of the output that a form field edits; const or not, as the output is.
template <typename Output>
auto &fieldOf(Output &output, ReportFormType form)
{
    // The switch returns a reference into the output, so writes through it land in the field;
    // internetProvider and any out-of-range value fall through to the provider field.
    switch (form) {
    case ReportFormType::problem:
        return output.problemDescriptionInputText;
    case ReportFormType::errorMessage:
        return output.errorMessageDescriptionInputText;
    case ReportFormType::location:
        return output.locationInputText;
    case ReportFormType::internetProvider:
        break;
    }
    return output.internetProviderInputText;
}

} // namespace

QStringList ReportProblemViewModelOutput::texts() const
{
    QStringList texts;
    // Follows forms, so texts()[i] is the field of forms[i].
    for (const ReportFormType form : forms)
        texts.append(fieldOf(*this, form));
    return texts;
}

bool ReportProblemViewModelOutput::isSubmitDisabled() const
{
    // All four texts must be non-empty and the validation must pass; for example, a blank location
    // alone keeps submit disabled.
    return problemDescriptionInputText.isEmpty() || errorMessageDescriptionInputText.isEmpty()
        || locationInputText.isEmpty() || internetProviderInputText.isEmpty()
        || errorMessageValidationError().has_value();
}

ReportProblemViewModel::ReportProblemViewModel(ContactUsFlowRouterEvents router,
                                               std::shared_ptr<ContactUsRepositoryProtocol> repository,
                                               std::shared_ptr<AuthServiceProtocol> authService,
                                               std::shared_ptr<LinksServiceProtocol> linksService, QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_repository(std::move(repository))
    , m_authService(std::move(authService))
    , m_linksService(std::move(linksService))
{
}

void ReportProblemViewModel::dispatchInput(Input input)
{
    switch (input) {
    case Input::SubmitButtonTapped:
        submitButtonTapped();
        break;
    }
}

QString ReportProblemViewModel::text(ReportFormType form) const
{
    return fieldOf(m_output, form);
}

void ReportProblemViewModel::setText(ReportFormType form, const QString &text)
{
    QString &field = fieldOf(m_output, form);
    // Equal text returns early, so rebinding the same value emits no signal.
    if (field == text)
        return;
    field = text;
    publish();
}

void ReportProblemViewModel::setSelectedProblemType(ReportProblemType type)
{
    if (m_output.selectedProblemType == type)
        return;
    m_output.selectedProblemType = type;
    publish();
}

void ReportProblemViewModel::setText(int form, const QString &text)
{
    // Ints the lists never hand out, such as 4, are dropped rather than cast into the provider
    // field.
    if (allReportFormTypes().contains(ReportFormType(form)))
        setText(ReportFormType(form), text);
}

void ReportProblemViewModel::setSelectedProblemType(int type)
{
    // Guards the table lookups, which index by this value; for example, 8 is dropped.
    if (allReportProblemTypes().contains(ReportProblemType(type)))
        setSelectedProblemType(ReportProblemType(type));
}

QVariantList ReportProblemViewModel::problemItems() const
{
    QVariantList items;
    // One map per type, in the order of the output's problems.
    for (const ReportProblemType type : m_output.problems)
        items.append(
            QVariantMap{{QStringLiteral("type"), int(type)}, {QStringLiteral("title"), reportProblemTitle(type)}});
    return items;
}

QVariantList ReportProblemViewModel::formItems() const
{
    QVariantList items;
    for (const ReportFormType form : m_output.forms)
        items.append(QVariantMap{{QStringLiteral("form"), int(form)},
                                 {QStringLiteral("title"), reportFormTitle(form)},
                                 {QStringLiteral("placeholder"), reportFormPlaceholder(form)},
                                 {QStringLiteral("isDescription"), form == ReportFormType::problem},
                                 {QStringLiteral("frameHeight"), reportFormFrameHeight(form)}});
    return items;
}

void ReportProblemViewModel::submitButtonTapped()
{
    // Set before the checks, so even a rejected tap turns the validation message on.
    m_output.showErrorMessageValidationError = true;
    // The early return still publishes, so the view picks up the shown error; a tap during a send
    // changes nothing else.
    if (m_output.errorMessageValidationError() || m_output.isLoading) {
        publish();
        return;
    }
    m_output.isLoading = true;
    publish();
    runSupportSubmission(m_repository->sendReportedIssue(makeReport()), this, "problem report",
                         [this](bool sent) { finishSubmission(sent); });
}

ReportIssue ReportProblemViewModel::makeReport() const
{
    const std::optional<QString> userName = m_authService->userName();
    // The report's first field is the signed-in user name, or the links service's fallback address
    // when there is none.
    return ReportIssue{userName.value_or(m_linksService->feedbackFallbackEmail()),
                       reportProblemKey(m_output.selectedProblemType),
                       m_output.problemDescriptionInputText,
                       m_output.errorMessageDescriptionInputText,
                       m_output.locationInputText,
                       m_output.internetProviderInputText};
}

void ReportProblemViewModel::finishSubmission(bool sent)
{
    // isLoading clears before routing, so the form is usable again when the alert shows over it.
    m_output.isLoading = false;
    publish();
    if (sent)
        m_router.routeTo(ContactUsResultScreen{ContactUsFlowType::reportProblem});
    else
        m_router.presentAlert(ContactUsErrorAlert{AlertErrorType::reportAProblem()});
}
