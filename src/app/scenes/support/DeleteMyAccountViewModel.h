#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "app/scenes/support/SupportRouterTypes.h"

class AuthServiceProtocol;
class ContactUsRepositoryProtocol;

struct DeleteMyAccountViewModelOutput
{
    Q_GADGET
    QML_VALUE_TYPE(deleteMyAccountOutput)
    // "delete_account_1" and the user name underlined, as styled text
    Q_PROPERTY(QString title READ styledTitle)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
public:
    std::optional<QString> userName;  // read again on each appearance
    bool isLoading = false;

    // Escaped, so a user name is shown as typed and never read as markup.
    QString styledTitle() const;

    bool operator==(const DeleteMyAccountViewModelOutput &) const = default;
};

// The account deletion: one request; the result screen only after the service took it. A
// failed request raises the error alert and keeps the form, so a failure never reads as done.
class DeleteMyAccountViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(DeleteMyAccountViewModelOutput output READ output NOTIFY outputChanged)

public:
    using Output = DeleteMyAccountViewModelOutput;
    enum class Input { OnAppear, DeleteAccountButtonTapped };
    Q_ENUM(Input)

    DeleteMyAccountViewModel(ContactUsFlowRouterEvents router, std::shared_ptr<ContactUsRepositoryProtocol> repository,
                             std::shared_ptr<AuthServiceProtocol> authService, QObject *parent = nullptr);

    const Output &output() const { return m_output; }
    Q_INVOKABLE void dispatchInput(Input input);

signals:
    void outputChanged();

private:
    void deleteAccountButtonTapped();
    void finishDeletion(bool deleted);

    Output m_output;
    ContactUsFlowRouterEvents m_router;
    std::shared_ptr<ContactUsRepositoryProtocol> m_repository;
    std::shared_ptr<AuthServiceProtocol> m_authService;
};
