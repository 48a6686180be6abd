/*
 * Drives the feature-suggestion form. QML pushes the text and the anonymity switch through the
 * setters, taps submit, and reads the whole Output back after each outputChanged. A tap that
 * passes the five-character rule sets isLoading and sends the text with an email chosen at that
 * moment. The reply clears isLoading and then either routes to the result screen or raises the
 * error alert, leaving the form's fields as they were.
 */
#include "app/scenes/support/SuggestNewFeatureViewModel.h"

#include "app/scenes/support/SupportSubmission.h"
#include "app/scenes/support/SupportTextRule.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"
#include "text/TextCatalog.h"

std::optional<QString> SuggestNewFeatureViewModelOutput::featureDescriptionValidationError() const
{
    return supportTextValidationError(showFeatureDescriptionValidationError, featureDescriptionInputText);
}

bool SuggestNewFeatureViewModelOutput::isSubmitDisabled() const
{
    // Empty text disables submit at once, but short text only after a tap. For example, "abc"
    // before any tap gives no error, so submit stays enabled; the tap sets the show flag and
    // submit then disables.
    return featureDescriptionInputText.isEmpty() || featureDescriptionValidationError().has_value();
}

SuggestNewFeatureViewModel::SuggestNewFeatureViewModel(ContactUsFlowRouterEvents router,
                                                       std::shared_ptr<ContactUsRepositoryProtocol> repository,
                                                       std::shared_ptr<AuthServiceProtocol> authService,
                                                       std::shared_ptr<LinksServiceProtocol> linksService,
                                                       QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_repository(std::move(repository))
    , m_authService(std::move(authService))
    , m_linksService(std::move(linksService))
{
}

QString SuggestNewFeatureViewModel::cleanedQuestionTitle()
{
    return R::string().localizable().suggest_new_feature_2().text().remove(QLatin1Char('*'));
}

QString SuggestNewFeatureViewModel::cleanedAnonymousTitle()
{
    // The removal is case-sensitive, and trimmed() strips only the ends, so a space left inside
    // the text stays.
    return R::string().localizable().suggest_new_feature_4().text().remove(QStringLiteral("feedback")).trimmed();
}

void SuggestNewFeatureViewModel::dispatchInput(Input input)
{
    switch (input) {
    case Input::SubmitButtonTapped:
        submitButtonTapped();
        break;
    }
}

void SuggestNewFeatureViewModel::setFeatureDescription(const QString &text)
{
    if (m_output.featureDescriptionInputText == text)
        return;
    m_output.featureDescriptionInputText = text;
    emit outputChanged();
}

void SuggestNewFeatureViewModel::setAnonymousFeedback(bool anonymous)
{
    if (m_output.isAnonymousFeedback == anonymous)
        return;
    m_output.isAnonymousFeedback = anonymous;
    emit outputChanged();
}

void SuggestNewFeatureViewModel::submitButtonTapped()
{
    // The flag is set before the check so the message appears for this very tap, and the early
    // return still emits so the view shows it. A tap while a request is in flight also ends here,
    // so no second request starts.
    m_output.showFeatureDescriptionValidationError = true;
    if (m_output.featureDescriptionValidationError() || m_output.isLoading) {
        emit outputChanged();
        return;
    }
    m_output.isLoading = true;
    emit outputChanged();
    runSupportSubmission(m_repository->sendSuggestedFeature(email(), m_output.featureDescriptionInputText), this,
                         "feature suggestion", [this](bool sent) { finishSubmission(sent); });
}

QString SuggestNewFeatureViewModel::email() const
{
    const std::optional<QString> userName =
        m_output.isAnonymousFeedback ? std::nullopt : m_authService->userName();
    return userName.value_or(m_linksService->feedbackFallbackEmail());
}

void SuggestNewFeatureViewModel::finishSubmission(bool sent)
{
    m_output.isLoading = false;
    emit outputChanged();
    if (sent)
        m_router.routeTo(ContactUsResultScreen{ContactUsFlowType::suggestNewFeature});
    else
        m_router.presentAlert(ContactUsErrorAlert{AlertErrorType::suggestNewFeature()});
}
