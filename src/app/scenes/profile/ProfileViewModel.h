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
#include "app/scenes/profile/ProfileRouterTypes.h"

class AuthServiceProtocol;
class Clock;
class CustomAlertManager;
class LinksServiceProtocol;
class StateServiceProtocol;
class StatisticsRepositoryProtocol;
class TabBarManager;
class UserDefaultsStorageProtocol;

struct ProfileState
{
    Q_GADGET
    QML_VALUE_TYPE(profileState)
    Q_PROPERTY(bool isLoggedIn MEMBER isLoggedIn)
    Q_PROPERTY(QString userName MEMBER userName)
    // The link, or "" for none.
    Q_PROPERTY(QString referalLink READ referalLinkText)
    Q_PROPERTY(bool isMultifactorEnabled MEMBER isMultifactorEnabled)
    Q_PROPERTY(int selectedTab READ selectedTabValue)
    // The refer-a-friend page is shown; any other tab shows the overview.
    Q_PROPERTY(bool showsReferrals READ showsReferrals)
    // The overview's cards, picked from userInfoCard and statisticInfoCard.
    Q_PROPERTY(bool hasEmailCard READ hasEmailCard)
    Q_PROPERTY(ProfileEntity::AccountInfoCardData emailCard READ emailCard)
    Q_PROPERTY(bool hasUsageCard READ hasUsageCard)
    Q_PROPERTY(ProfileEntity::AccountInfoCardData usageCard READ usageCard)
    // The control panel as shown: {title, symbol, showsState, colours, action} per row.
    Q_PROPERTY(QVariantList controlRows READ controlRows)
    // {title, description, icon} per step.
    Q_PROPERTY(QVariantList referralSteps READ referralSteps)
    // The signed-in sidebar's pages: {tab, title, icon, iconBackground, isSelected}.
    Q_PROPERTY(QVariantList sidebarTabs READ sidebarTabs)
public:
    using Card = ProfileEntity::AccountInfoCardData;

    bool isLoggedIn = false;
    QString userName;
    std::optional<QString> referalLink;  // never the empty text
    bool isMultifactorEnabled = false;
    std::optional<Card> userInfoCard = Card::initialEmailCard();
    std::optional<Card> statisticInfoCard = Card::initialStatisticsCard();
    std::optional<ProfileEntity::StatisticsUI> statisticData;
    ProfileEntity::ProfileViewTab selectedTab = ProfileEntity::ProfileViewTab::signInPrompt;
    QList<ProfileEntity::ControlPanelBtns> controlButtons{ProfileEntity::ControlPanelBtns::helpCenter,
                                                          ProfileEntity::ControlPanelBtns::multifactor,
                                                          ProfileEntity::ControlPanelBtns::contuctus};
    QList<ProfileEntity::ReferFriendStep> referralProgramSteps = ProfileEntity::allReferFriendSteps();

    // Signed in, controlButtons; signed out, help centre and contact us only.
    QList<ProfileEntity::ControlPanelBtns> displayedControlButtons() const;
    // The e-mail card is the first card with the icon "person.fill", the usage card the first with
    // "clock" or "chart.bar.xaxis.ascending"; absent cards are skipped.
    std::optional<Card> pickedEmailCard() const;
    std::optional<Card> pickedUsageCard() const;
    QVariantList controlRows() const;
    QVariantList referralSteps() const;
    QVariantList sidebarTabs() const;

    bool operator==(const ProfileState &) const = default;

private:
    QString referalLinkText() const { return referalLink.value_or(QString()); }
    int selectedTabValue() const { return int(selectedTab); }
    bool showsReferrals() const { return selectedTab == ProfileEntity::ProfileViewTab::referrals; }
    bool hasEmailCard() const { return pickedEmailCard().has_value(); }
    Card emailCard() const { return pickedEmailCard().value_or(Card()); }
    bool hasUsageCard() const { return pickedUsageCard().has_value(); }
    Card usageCard() const { return pickedUsageCard().value_or(Card()); }
};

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
