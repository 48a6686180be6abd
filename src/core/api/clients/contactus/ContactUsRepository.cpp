/*
 * Passes the support requests through to the API service. For account deletion, it also supplies
 * the access token read from the keychain and checks the reply.
 */
#include "core/api/clients/contactus/ContactUsRepository.h"

#include "core/api/clients/contactus/ContactUsAPIService.h"
#include "core/api/clients/StoredAccessToken.h"

ContactUsRepository::ContactUsRepository(ContactUsAPIServiceProtocol &contactUsAPIService,
                                         KeyChainStorageProtocol &keyChainStorage)
    : m_contactUsAPIService(contactUsAPIService), m_keyChainStorage(keyChainStorage)
{
}

QCoro::Task<> ContactUsRepository::sendSuggestedFeature(QString email, QString message)
{
    return m_contactUsAPIService.suggestFeature(std::move(email), std::move(message));
}

QCoro::Task<> ContactUsRepository::sendReportedIssue(ReportIssue report)
{
    return m_contactUsAPIService.reportIssue(std::move(report));
}

QCoro::Task<> ContactUsRepository::deleteAccount()
{
    // The token is read first, so a keychain error aborts before any request is made; when no
    // token is stored, the request goes out with an empty token.
    const ContactUsResponse reply = co_await m_contactUsAPIService.deleteAccount(co_await storedAccessToken(m_keyChainStorage));
    // an absent "success" counts as accepted; only an explicit refusal fails
    if (reply.data.success == false)
        throw AccountDeletionError(reply.message.value_or(QStringLiteral("The account deletion request was refused")));
}
