/*
 * Makes SettingsViewModel instances over the scene's doubles, its real settings file and its
 * autostart folder, all inside one temporary folder. Every double that records writes into the
 * same log, so tests compare one ordered list of calls. The restart question is answered by
 * answer, which logs "question" and returns confirmRestart. makeOnScreen brings a view model to
 * the state most tests start from, and settle runs the chains of queued work its actions start.
 */
#include "SettingsScene.h"

#include <QCoreApplication>
#include <QSettings>

#include "core/model/SystemTypes.h"

namespace {
// Logs before reading confirmRestart, so the answer is whatever the scene holds at the moment the
// question is asked.
QCoro::Task<bool> answer(SettingsScene *scene)
{
    scene->log.append(QStringLiteral("question"));
    co_return scene->confirmRestart;
}
} // namespace

// Members are initialised in declaration order. folder comes before store and autostartFolder, so
// their paths are built inside an existing temporary folder. log and clock come before the doubles
// that keep references to them.
SettingsScene::SettingsScene()
    : store(std::make_shared<UserDefaultsStorage>(
          std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)))
    , autostartFolder(folder.filePath(QStringLiteral("autostart")))
    , autoLaunch(AutostartEntry(autostartFolder, QStringLiteral("/usr/bin/varnhold")))
    , appUpdate(std::make_shared<FakeAppUpdateService>(log))
    , servers(std::make_shared<FakeServersService>())
    , sorting(std::make_shared<ServerSortingService>())
    , autoConnect(std::make_shared<ScriptedAutoConnectService>(log, clock))
    , status(std::make_shared<FakeVPNStatusService>())
    , updater(std::make_shared<AnnouncingUpdater>(log))
    , auth(std::make_shared<FakeSignInAuthService>(log))
    , links(std::make_shared<LinksService>())
{
}

// Clears the distribution type that the update-card tests set, so it does not carry into the next
// test in the same process.
SettingsScene::~SettingsScene()
{
    AppDistributionType::setCurrent(std::nullopt);
}

// Each call makes a new view model over the same shared services and store, so a later make reads
// what an earlier one stored. The kill switch is not applied, the restart question goes to answer,
// and errors collect in errors.
std::unique_ptr<SettingsViewModel> SettingsScene::make()
{
    return std::make_unique<SettingsViewModel>(
        SettingsRouterEvents(),
        SettingsViewModel::Services{
            .appearanceSettingsManager = appearance,
            .userdefaults = store,
            .autoStartupManager = autoLaunch,
            .appUpdateService = appUpdate,
            .serversService = servers,
            .serverSortingHelper = sorting,
            .autoConnectService = autoConnect,
            .vpnStatusService = status,
            .sparkleUpdateService = updater,
            .authService = auth,
            .linksService = links,
            .appliesKillSwitch = false,
            .configurationChangeWarning = [this] { return answer(this); },
            .showError = [this](const QString &message) { errors.append(message); },
            .serversList = nullptr,
            .clock = clock,
        });
}

// The page is selected and settled while hidden, then the view model is shown and the log cleared.
// Only calls made after this returns appear in the test's log.
std::unique_ptr<SettingsViewModel> SettingsScene::makeOnScreen(SettingsEntity::Tabs page)
{
    auto viewModel = make();
    viewModel->dispatchAction(SettingsViewModel::Action::SelectTab, SettingsEntity::rawValue(page));
    settle();
    viewModel->setShown(true);
    log.clear();
    return viewModel;
}

void SettingsScene::settle()
{
    // each pass runs what the one before queued; the deepest chain is a handful of turns
    for (int pass = 0; pass < 12; ++pass)
        QCoreApplication::processEvents();
}
