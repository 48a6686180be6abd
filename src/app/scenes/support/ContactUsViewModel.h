#pragma once

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

#include "app/scenes/support/SupportRouterTypes.h"

class AuthServiceProtocol;
class Clock;
class ClockTimer;

struct ContactUsViewModelOutput
{
    QList<ContactUsFlowType> flows = allContactUsFlowTypes();
    bool isNavigating = false;  // from an accepted tap until the guard ends

    bool operator==(const ContactUsViewModelOutput &) const = default;
};

// The contact-us hub: the flows it lists (the account deletion only while signed in) and the
// taps that push them, one per guard interval so a double tap pushes one screen.
class ContactUsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(bool isNavigating READ isNavigating NOTIFY outputChanged)
    // displayedFlows as {flow, title, symbol, iconBackground, iconTint}, the last two palette roles
    Q_PROPERTY(QVariantList rows READ rows NOTIFY displayedFlowsChanged)

public:
    using Output = ContactUsViewModelOutput;
    static constexpr std::chrono::milliseconds navigationGuard{450};

    ContactUsViewModel(ContactUsRouterEvents router, std::shared_ptr<AuthServiceProtocol> authService, Clock &clock,
                       QObject *parent = nullptr);
    ~ContactUsViewModel() override;

    const Output &output() const { return m_output; }
    // The entries shown: the flows, without the account deletion while signed out.
    QList<ContactUsFlowType> displayedFlows() const;
    void handleFlowButtonDidTap(ContactUsFlowType flow);
    // The view's row action: `flow` as a row names it; ignored while a navigation is guarded.
    Q_INVOKABLE void handleFlowButtonDidTap(int flow);

    bool isNavigating() const { return m_output.isNavigating; }
    QVariantList rows() const;

signals:
    void outputChanged();
    void displayedFlowsChanged();

private:
    Output m_output;
    ContactUsRouterEvents m_router;
    std::shared_ptr<AuthServiceProtocol> m_authService;
    std::unique_ptr<ClockTimer> m_guard;  // dies with the hub, so a released hub is never touched
};
