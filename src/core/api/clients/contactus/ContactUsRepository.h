/*
 * Declares the support-flow interface and its implementation, which holds references to the API
 * service and the keychain storage and owns neither, so both must outlive it.
 */
#pragma once

#include <QString>

#include <qcorotask.h>

#include "core/api/clients/contactus/ReportIssue.h"

class ContactUsAPIServiceProtocol;
class KeyChainStorageProtocol;

// What the support flows call.
class ContactUsRepositoryProtocol
{
public:
    virtual ~ContactUsRepositoryProtocol() = default;
    // Neither sending call reads the keychain; only deleteAccount needs a stored token.
    virtual QCoro::Task<> sendSuggestedFeature(QString email, QString message) = 0;
    virtual QCoro::Task<> sendReportedIssue(ReportIssue report) = 0;
    // Fails with AccountDeletionError when the service answers "success": false.
    virtual QCoro::Task<> deleteAccount() = 0;
};

class ContactUsRepository final : public ContactUsRepositoryProtocol
{
public:
    ContactUsRepository(ContactUsAPIServiceProtocol &contactUsAPIService, KeyChainStorageProtocol &keyChainStorage);

    QCoro::Task<> sendSuggestedFeature(QString email, QString message) override;
    QCoro::Task<> sendReportedIssue(ReportIssue report) override;
    QCoro::Task<> deleteAccount() override;

private:
    ContactUsAPIServiceProtocol &m_contactUsAPIService;
    KeyChainStorageProtocol &m_keyChainStorage;
};
