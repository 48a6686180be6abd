/*
 * Drives the account-deletion screen. On appearance it reads the signed-in user name into the
 * output. A tap sends one deletion request through the repository, and isLoading blocks repeat
 * taps until the reply comes back. The reply then either routes to the result screen or raises the
 * error alert.
 */
#include "app/scenes/support/DeleteMyAccountViewModel.h"

#include "app/scenes/support/SupportSubmission.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "text/TextCatalog.h"

QString DeleteMyAccountViewModelOutput::styledTitle() const
{
    const QString prefix = R::string().localizable().delete_account_1().text().toHtmlEscaped();
    // While signed out, the title is the prefix alone, without an empty underline.
    if (!userName)
        return prefix;
    // A name such as a<b arrives as a&lt;b inside the underline.
    return prefix + QStringLiteral("<u>") + userName->toHtmlEscaped() + QStringLiteral("</u>");
}

DeleteMyAccountViewModel::DeleteMyAccountViewModel(ContactUsFlowRouterEvents router,
                                                   std::shared_ptr<ContactUsRepositoryProtocol> repository,
                                                   std::shared_ptr<AuthServiceProtocol> authService, QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_repository(std::move(repository))
    , m_authService(std::move(authService))
{
}

void DeleteMyAccountViewModel::dispatchInput(Input input)
{
    switch (input) {
    case Input::OnAppear:
        m_output.userName = m_authService->userName();
        emit outputChanged();
        break;
    case Input::DeleteAccountButtonTapped:
        deleteAccountButtonTapped();
        break;
    }
}

void DeleteMyAccountViewModel::deleteAccountButtonTapped()
{
    // A tap while a request is in flight is dropped, so one deletion is sent at a time.
    if (m_output.isLoading)
        return;
    m_output.isLoading = true;
    emit outputChanged();
    runSupportSubmission(m_repository->deleteAccount(), this, "account deletion",
                         [this](bool deleted) { finishDeletion(deleted); });
}

void DeleteMyAccountViewModel::finishDeletion(bool deleted)
{
    m_output.isLoading = false;
    emit outputChanged();
    if (deleted)
        m_router.routeTo(ContactUsResultScreen{ContactUsFlowType::deleteMyAccount});
    else
        m_router.presentAlert(ContactUsErrorAlert{AlertErrorType::deleteAccount()});
}
