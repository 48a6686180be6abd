#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "app/scenes/profile/OverViewAction.h"
#include "app/scenes/profile/ProfileEntity.h"
#include "app/scenes/profile/ProfileState.h"
#include "app/scenes/profile/ProfileRouterTypes.h"

class AuthServiceProtocol;
class Clock;
class CustomAlertManager;
class LinksServiceProtocol;
class StateServiceProtocol;
class StatisticsRepositoryProtocol;
class TabBarManager;
class UserDefaultsStorageProtocol;

// The profile tab: the account's e-mail, two-factor flag, referral link and week of usage, kept in
// step with sign-in and sign-out, and the actions of the overview, the refer-a-friend page and the
// sidebar. A statistics reply is applied only when no sign-out came after it was asked for.
class ProfileViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(ProfileState state READ state NOTIFY stateChanged)
    // Read at every access; for the signed-out sidebar.
    Q_PROPERTY(QString privacyPolicyURL READ privacyPolicyURL CONSTANT)
    Q_PROPERTY(QString termsOfServiceURL READ termsOfServiceURL CONSTANT)

public:
    using State = ProfileState;

    // Capitalised for QML.
    enum class Action {
        Appear,
        LogIn,
        CreateAccount,
        OverViewAction,  // value: an OverViewAction as {kind, screeen}
        RefreshData,
        TapLearnMore,
        SelectTab,  // value: a ProfileEntity::ProfileViewTab as int
        TapCopyLink,
        TapLogout,
    };
    Q_ENUM(Action)

    struct Services
    {
        std::shared_ptr<TabBarManager> tabManager;
        std::shared_ptr<UserDefaultsStorageProtocol> userDefaults;
        std::shared_ptr<AuthServiceProtocol> authService;
        std::shared_ptr<StateServiceProtocol> stateService;
        std::shared_ptr<LinksServiceProtocol> linksService;
        std::shared_ptr<StatisticsRepositoryProtocol> statisticsRepository;
    };

    static constexpr std::chrono::milliseconds refreshSettleTime{100};
    static constexpr double toastSeconds = 2.0;

    ProfileViewModel(ProfileRouterEvents router, Services services, Clock &clock, CustomAlertManager &toasts,
                     QObject *parent = nullptr);
    ~ProfileViewModel() override;

    const State &state() const { return m_state; }
    QString privacyPolicyURL() const;
    QString termsOfServiceURL() const;

    // Returns at once; the work that waits goes on in a task.
    Q_INVOKABLE void dispatchAction(ProfileViewModel::Action action, const QVariant &value = {});

signals:
    void stateChanged();

private:
    void setState(const State &next);
    void update(const std::function<void(State &)> &change);
    // Runs `block` on a later turn of the event loop, unless this model is gone by then.
    void later(std::function<void()> block);

    void setBindings();
    QCoro::Task<> handleOnAppear();
    QCoro::Task<std::optional<ProfileEntity::StatisticsUI>> fetchStatistics();
    QCoro::Task<> refreshAllData();
    void fetchReferralLink();
    bool getCurrentMultifactorState() const;
    QString getCurrentReferralLink() const;
    QCoro::Task<> signedIn();
    QCoro::Task<> updateAllStatesAfterLogin();
    QCoro::Task<> loadStatisticsSmoothly();
    void clearStatesAfterLogout();
    void handleSelectTab(ProfileEntity::ProfileViewTab tab);
    QCoro::Task<> handleOverViewAction(OverViewAction action);
    QCoro::Task<> handleMultifactorAuth();
    QCoro::Task<> presentReferralProgram();
    void startWebSignIn(const std::function<void()> &open);
    void handleCopyLinkDidTap();
    void handleLogout();
    void logout();
    void showErrorToast(const QString &message);

    State m_state;
    ProfileRouterEvents m_router;
    Services m_services;
    Clock &m_clock;
    CustomAlertManager &m_toasts;
    // Counts the sign-outs, so a statistics reply asked for before one is dropped.
    quint64 m_signOuts = 0;
};
