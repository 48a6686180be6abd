#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "app/scenes/support/SupportRouterTypes.h"

class AuthServiceProtocol;
class ContactUsRepositoryProtocol;

struct DeleteMyAccountViewModelOutput
{
    std::optional<QString> userName;  // read again on each appearance
    bool isLoading = false;

    bool operator==(const DeleteMyAccountViewModelOutput &) const = default;
};

// The account deletion: one request; the result screen only after the service took it. A
// failed request raises the error alert and keeps the form, so a failure never reads as done.
class DeleteMyAccountViewModel : public QObject
{
    Q_OBJECT

public:
    using Output = DeleteMyAccountViewModelOutput;
    enum class Input { onAppear, deleteAccountButtonTapped };
    Q_ENUM(Input)

    DeleteMyAccountViewModel(ContactUsFlowRouterEvents router, std::shared_ptr<ContactUsRepositoryProtocol> repository,
                             std::shared_ptr<AuthServiceProtocol> authService, QObject *parent = nullptr);

    const Output &output() const { return m_output; }
    void dispatchInput(Input input);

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
