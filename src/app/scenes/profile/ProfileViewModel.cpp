/*
 * Drives the profile tab. QML actions arrive through dispatchAction, and the asynchronous ones run
 * as detached coroutines with this object as context. A single State value is published and
 * changes only through update and setState, which emit stateChanged only on a real difference.
 * Sign-in state, the multifactor flag and the referral link come from the auth and state services,
 * partly by signal and partly by scanning the state service's stored members by name. A sign-out
 * counter lets statistics that arrive after a logout be dropped, and many writes are deferred to a
 * later event-loop turn.
 */
#include "app/scenes/profile/ProfileViewModel.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QPointer>
#include <QVariantMap>

#include "app/alerts/CustomAlertManager.h"
#include "app/connection/SessionTimeFormatter.h"
#include "app/scenes/profile/ProfileLog.h"
#include "app/window/TabBarManager.h"
#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/model/VPNError.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "text/TextCatalog.h"

using namespace ProfileEntity;

namespace {

void logLine(const QString &line)
{
    qCInfo(lcProfile).noquote() << line;
}

// The current value of the first stored member whose name holds one of `nameParts` and whose
// value is of `type`, walking the members in declaration order; none when no member passes both.
std::optional<QVariant> findSubject(const StateServiceProtocol &stateService, const QStringList &nameParts,
                                    QMetaType type)
{
    // A linear walk over storedMembers that logs every named member it passes, so each lookup
    // writes up to one line per member.
    for (const StateMember &member : stateService.storedMembers()) {
        if (member.name.isEmpty())
            continue;
        logLine(QStringLiteral("🔵 ProfileViewModel: Found property: ") + member.name);
        // A case-sensitive substring test, which is why callers pass both capitalisations; for
        // example, isReferralActive matches the part Referral.
        const bool named = std::any_of(nameParts.cbegin(), nameParts.cend(), [&](const QString &part) {
            return member.name.contains(part, Qt::CaseSensitive);
        });
        // A matching name with the wrong type, such as a QString named twoFactorMethod, does not
        // end the scan; the next member is tried.
        if (named && member.value.metaType() == type)
            return member.value;
    }
    return std::nullopt;
}

} // namespace

ProfileViewModel::ProfileViewModel(ProfileRouterEvents router, Services services, Clock &clock,
                                   CustomAlertManager &toasts, QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_services(std::move(services))
    , m_clock(clock)
    , m_toasts(toasts)
{
    // The sign-in state is read once here, because setBindings reacts only to later changes of it.
    m_state.isLoggedIn = m_services.authService->isAuthorized();
    setBindings();
}

ProfileViewModel::~ProfileViewModel() = default;

QString ProfileViewModel::privacyPolicyURL() const
{
    return m_services.linksService->privacyPolicy();
}

QString ProfileViewModel::termsOfServiceURL() const
{
    return m_services.linksService->termsOfService();
}

void ProfileViewModel::dispatchAction(Action action, const QVariant &value)
{
    switch (action) {
    case Action::Appear:
        // Appearance, refresh and the referral page run as coroutines, so dispatchAction returns
        // at once.
        startDetached(handleOnAppear(), this, "profile appearance");
        return;
    case Action::LogIn:
        startWebSignIn([this] { m_services.authService->authorize(); });
        return;
    case Action::CreateAccount:
        startWebSignIn([this] { m_services.authService->register_(); });
        return;
    case Action::OverViewAction:
        // A map that does not parse is logged and dropped; it never becomes a default action.
        if (const auto overViewAction = OverViewAction::fromVariant(value))
            startDetached(handleOverViewAction(*overViewAction), this, "profile overview action");
        else
            qCWarning(lcProfile) << "no overview action in" << value;
        return;
    case Action::RefreshData:
        startDetached(refreshAllData(), this, "profile refresh");
        return;
    case Action::TapLearnMore:
        startDetached(presentReferralProgram(), this, "referral programme page");
        return;
    case Action::SelectTab: {
        bool ok = false;
        const int raw = value.toInt(&ok);
        // The index must lie within allProfileViewTabs, whose order matches the enum: 2 selects
        // signInPrompt, while 3 or −1 is refused.
        if (ok && raw >= 0 && raw < allProfileViewTabs().size())
            handleSelectTab(ProfileViewTab(raw));
        else
            qCWarning(lcProfile) << "no profile page" << value;
        return;
    }
    case Action::TapCopyLink:
        handleCopyLinkDidTap();
        return;
    case Action::TapLogout:
        handleLogout();
        return;
    }
}

void ProfileViewModel::setState(const State &next)
{
    // Whole-state equality keeps updates that change nothing from notifying QML.
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

void ProfileViewModel::update(const std::function<void(State &)> &change)
{
    // Changes are applied to a copy, so the published state is replaced as a whole, never left
    // half-written.
    State next = m_state;
    change(next);
    setState(next);
}

void ProfileViewModel::later(std::function<void()> block)
{
    // A queued call with this object as context, so the block runs on a later turn and is dropped
    // if this object is destroyed first.
    QMetaObject::invokeMethod(this, std::move(block), Qt::QueuedConnection);
}

void ProfileViewModel::setBindings()
{
    StateServiceProtocol &stateService = *m_services.stateService;
    // the flag and the link: the current value first, then every change, each written on a later turn
    const auto writeFlag = [this](bool enabled) {
        later([this, enabled] { update([&](State &s) { s.isMultifactorEnabled = enabled; }); });
    };
    const auto writeLink = [this](const QString &link) {
        later([this, link] {
            // Empty text is stored as no link, which keeps referalLink from ever holding the empty
            // text.
            update([&](State &s) { s.referalLink = link.isEmpty() ? std::nullopt : std::optional(link); });
        });
    };
    writeFlag(stateService.twoFactorEnabled());
    // The same lambda handles the current value and every signal, so both go through the deferred
    // path.
    connect(&stateService, &StateServiceProtocol::twoFactorEnabledChanged, this, writeFlag);
    writeLink(stateService.referralLink());
    connect(&stateService, &StateServiceProtocol::referralLinkChanged, this, writeLink);
    // later changes only: the current sign-in state is what the model was built with
    connect(m_services.authService.get(), &AuthServiceProtocol::isAuthorizedChanged, this,
            [this](bool isAuthorized) {
                // Queued, so the reaction runs on a later turn than the signal itself.
                if (isAuthorized)
                    startDetached(signedIn(), this, "profile sign-in");
                else
                    clearStatesAfterLogout();
            },
            Qt::QueuedConnection);
}

QCoro::Task<> ProfileViewModel::handleOnAppear()
{
    // The QPointer turns null if this object is destroyed while suspended; every check after an
    // await relies on it.
    QPointer self(this);
    // The sign-in flag is read from user defaults here, not from the auth service the constructor
    // used.
    const bool signedIn = m_services.userDefaults->isAuthorized();
    update([&](State &s) {
        s.isLoggedIn = signedIn;
        s.selectedTab = signedIn ? ProfileViewTab::overview : ProfileViewTab::signInPrompt;
    });
    if (!signedIn)
        co_return;
    co_await refreshAllData();
    if (!self)
        co_return;
    // A snapshot of the sign-out count. If a logout lands during the fetch, the count moves (say
    // from 3 to 4) and the week is thrown away.
    const quint64 signOutsAtStart = m_signOuts;
    const std::optional<StatisticsUI> week = co_await fetchStatistics();
    if (!self || !week || m_signOuts != signOutsAtStart)
        co_return;
    // The same name serves as the shown user name and as the e-mail card's subtitle.
    const QString name = m_services.authService->userName().value_or(QString());
    update([&](State &s) {
        s.statisticData = week;
        s.statisticInfoCard = AccountInfoCardData::statisticsCard(formatSessionTime(week->summedSessionsTime()));
        s.userName = name;
        s.userInfoCard = AccountInfoCardData::emailCard(name);
    });
}

QCoro::Task<std::optional<StatisticsUI>> ProfileViewModel::fetchStatistics()
{
    QPointer self(this);
    const auto repository = m_services.statisticsRepository;  // kept for the reply, whatever becomes of the model
    try {
        // Any exception from the repository ends in the catch, so callers see either a week or
        // none.
        const StatisticsModel model = co_await repository->fetchStatistics();
        std::optional<StatisticsUI> week = StatisticsUI::from(model);
        co_return week;
    } catch (...) {
        // The failure is logged only when the model still exists.
        if (self)
            logLine(QStringLiteral("❌ failure to get statistics: ") + describeError(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<> ProfileViewModel::refreshAllData()
{
    QPointer self(this);
    const auto stateService = m_services.stateService;
    co_await stateService->refreshState();
    if (!self)
        co_return;
    // Waits refreshSettleTime after the refresh before scanning the members.
    co_await m_clock.sleep(refreshSettleTime, this);
    if (!self)
        co_return;
    const bool flag = getCurrentMultifactorState();
    update([&](State &s) { s.isMultifactorEnabled = flag; });
    // The link is written on a later turn, whereas the flag above is written at once.
    fetchReferralLink();
}

void ProfileViewModel::fetchReferralLink()
{
    const QString link = getCurrentReferralLink();
    later([this, link] {
        update([&](State &s) { s.referalLink = link.isEmpty() ? std::nullopt : std::optional(link); });
    });
}

bool ProfileViewModel::getCurrentMultifactorState() const
{
    // A missing bool member reads as disabled.
    const auto found = findSubject(*m_services.stateService, {QStringLiteral("twoFactor"), QStringLiteral("TwoFactor")},
                                   QMetaType::fromType<bool>());
    if (!found)
        return false;
    const bool value = found->toBool();
    logLine(QStringLiteral("🔵 ProfileViewModel: Found 2FA subject with value: ") +
            (value ? QStringLiteral("true") : QStringLiteral("false")));
    return value;
}

QString ProfileViewModel::getCurrentReferralLink() const
{
    const auto found = findSubject(*m_services.stateService, {QStringLiteral("referral"), QStringLiteral("Referral")},
                                   QMetaType::fromType<QString>());
    // No matching QString member yields empty text, which callers store as no link.
    if (!found)
        return {};
    const QString value = found->toString();
    logLine(QStringLiteral("🔵 ProfileViewModel: Found referral subject with value: ") + value);
    return value;
}

QCoro::Task<> ProfileViewModel::signedIn()
{
    QPointer self(this);
    co_await refreshAllData();
    // Skipped when this object was destroyed during the refresh.
    if (self)
        co_await updateAllStatesAfterLogin();
}

QCoro::Task<> ProfileViewModel::updateAllStatesAfterLogin()
{
    // Name, link and flag are read first, then written in one update, so QML sees a single change.
    const QString name = m_services.authService->userName().value_or(QString());
    const QString link = getCurrentReferralLink();
    const bool flag = getCurrentMultifactorState();
    update([&](State &s) {
        s.isLoggedIn = true;
        s.userName = name;
        s.referalLink = link.isEmpty() ? std::nullopt : std::optional(link);
        s.isMultifactorEnabled = flag;
        s.selectedTab = ProfileViewTab::overview;
        s.userInfoCard = AccountInfoCardData::emailCard(name);
        // The usage card returns to its initial form until new statistics arrive.
        s.statisticInfoCard = AccountInfoCardData::initialStatisticsCard();
    });
    // another tab shows: the usage card waits for the profile's next appearance
    if (m_services.tabManager->currentTab() == Tab::profile)
        co_await loadStatisticsSmoothly();
}

QCoro::Task<> ProfileViewModel::loadStatisticsSmoothly()
{
    QPointer self(this);
    const quint64 signOutsAtStart = m_signOuts;
    const std::optional<StatisticsUI> week = co_await fetchStatistics();
    if (!self || !week)
        co_return;
    // The week is applied on a later turn and the sign-out count is checked again there, so a
    // logout queued in between still wins.
    later([this, week = *week, signOutsAtStart] {
        if (m_signOuts != signOutsAtStart)
            return;
        update([&](State &s) {
            s.statisticData = week;
            s.statisticInfoCard = AccountInfoCardData::statisticsCard(formatSessionTime(week.summedSessionsTime()));
        });
    });
}

void ProfileViewModel::clearStatesAfterLogout()
{
    // The counter is raised before anything is cleared, which makes every statistics fetch started
    // before this logout discard its result.
    ++m_signOuts;
    update([](State &s) {
        s.isLoggedIn = false;
        s.userName.clear();
        s.referalLink.reset();
        s.isMultifactorEnabled = false;
        s.userInfoCard = AccountInfoCardData::initialEmailCard();
        s.statisticInfoCard = AccountInfoCardData::initialStatisticsCard();
        s.statisticData.reset();
        s.selectedTab = ProfileViewTab::signInPrompt;
    });
}

void ProfileViewModel::handleSelectTab(ProfileViewTab tab)
{
    // Deferred to a later turn, like the other event-driven writes.
    later([this, tab] { update([&](State &s) { s.selectedTab = tab; }); });
}

QCoro::Task<> ProfileViewModel::handleOverViewAction(OverViewAction action)
{
    switch (action.kind) {
    case OverViewAction::Kind::Open:
        switch (action.screeen) {
        case OverViewAction::ScreenToOpen::Settings:
            // Settings is a separate tab, so it is opened by switching tabs, not by routing.
            m_services.tabManager->setCurrentTab(Tab::settings);
            co_return;
        case OverViewAction::ScreenToOpen::HelpCenter:
            m_router.navigateToLink(ProfileRouterLinkType::helpCenter);
            co_return;
        case OverViewAction::ScreenToOpen::Multifactor:
            co_await handleMultifactorAuth();
            co_return;
        }
        // Reached only for a screen value outside the enum, which fromVariant never produces.
        co_return;
    case OverViewAction::Kind::Login:
        startWebSignIn([this] { m_services.authService->authorize(); });
        co_return;
    case OverViewAction::Kind::Signup:
        startWebSignIn([this] { m_services.authService->register_(); });
        co_return;
    case OverViewAction::Kind::PrivacyPolicy:
        m_router.navigateToLink(ProfileRouterLinkType::privacyPolicy);
        co_return;
    case OverViewAction::Kind::TermsOfService:
        m_router.navigateToLink(ProfileRouterLinkType::termsOfService);
        co_return;
    case OverViewAction::Kind::ContactUS:
        m_router.routeTo(ProfileRouterScreenType::contactUS);
        co_return;
    }
}

QCoro::Task<> ProfileViewModel::handleMultifactorAuth()
{
    // When signed out, an info toast is shown for toastSeconds and the two-factor screen is not
    // opened.
    if (!m_services.userDefaults->isAuthorized()) {
        const auto texts = R::string().localizable();
        m_toasts.showAlert(CustomAlertType::Info, texts.unauthorized().text(), texts.you_didnt_login().text(),
                           toastSeconds);
        co_return;
    }
    QPointer self(this);
    // The service is held in a local so it stays reachable across the await; the toast is shown
    // only while the model still exists.
    const auto authService = m_services.authService;
    try {
        co_await authService->presentTwoFactorAuth();
    } catch (...) {
        if (self)
            showErrorToast(describeError(std::current_exception()));
    }
}

QCoro::Task<> ProfileViewModel::presentReferralProgram()
{
    QPointer self(this);
    const auto authService = m_services.authService;
    try {
        co_await authService->presentReferralProgram();
    } catch (...) {
        if (self)
            showErrorToast(describeError(std::current_exception()));
    }
}

void ProfileViewModel::startWebSignIn(const std::function<void()> &open)
{
    try {
        // Only exceptions thrown synchronously by authorize or register_ reach the catch; they are
        // turned into a custom error alert through the router.
        open();
    } catch (...) {
        m_router.presentAlert({AlertErrorType::custom(describeError(std::current_exception()))});
    }
}

void ProfileViewModel::handleCopyLinkDidTap()
{
    const QString link = m_state.referalLink.value_or(QString());
    // With no link, nothing is copied and the clipboard keeps its contents.
    if (link.isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared before the link is set.
    clipboard->clear();
    clipboard->setText(link);
}

void ProfileViewModel::handleLogout()
{
    // The reset is queued before logout queues its own work, so the screen clears without waiting
    // for the service.
    later([this] { clearStatesAfterLogout(); });
    logout();
}

void ProfileViewModel::logout()
{
    // the logout goes on without the screen; its failure changes nothing the screen shows
    const auto run = [](AuthServiceProtocol &authService) -> QCoro::Task<> {
        try {
            co_await authService.logout();
        } catch (...) {
        }
    };
    // on a later turn, after the screen's reset; the auth service, not the screen, keeps it queued,
    // and holds nothing that would outlive the container
    AuthServiceProtocol *authService = m_services.authService.get();
    // Posted to the auth service object, so the job depends on that service's lifetime rather than
    // this screen's; startDetached is given no context object.
    QMetaObject::invokeMethod(
        authService, [run, authService] { startDetached(run(*authService), nullptr, "logout from the profile"); },
        Qt::QueuedConnection);
}

void ProfileViewModel::showErrorToast(const QString &message)
{
    // Error toasts share the localised error title and the toastSeconds duration.
    m_toasts.showAlert(CustomAlertType::Error, R::string().localizable().error().text(), message, toastSeconds);
}
