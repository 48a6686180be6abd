/*
 * Drives one client at a time through its real windows, with a fresh clock for each client and one
 * secret store shared by every client of the test. `startClient` builds the platform layers around
 * that clock and store, keeps raw pointers to the tray and URL opener that the client creates, and
 * hands launches over through a single-instance socket. `quitClient` tears this down in order:
 * screenshot, quiet wait, clock retired, events pumped, then drivers before the client. The
 * helpers poll the event loop until a condition holds, and the waits for rest and quiet count
 * unchanged samples in a row.
 */
#include "JourneyFixture.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QQuickItem>
#include <QQuickWindow>

#include "SharedSecretStore.h"
#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarManager.h"
#include "tests/app/menubar/MenuBarDoubles.h"
#include "tests/support/Harness.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tests/support/view/FrameCounter.h"

void JourneyFixture::SetUp()
{
    WiringFixture::SetUp();
    // Made once per test, so a client started by `restartClient` finds what the previous one
    // stored.
    m_secrets = std::make_shared<InMemorySecretStore>();
}

void JourneyFixture::TearDown()
{
    quitClient();
    WiringFixture::TearDown();
}

void JourneyFixture::quitClient()
{
    // Saves the last step's screenshot while its windows still exist.
    if (!m_step.isEmpty())
        saveStep();
    if (m_client)
        waitForQuiet();
    m_step.clear();
    // Only the newest clock belongs to a running client; retiring it keeps its timers from firing
    // after the client is gone.
    if (!m_clocks.empty())
        m_clocks.back()->retire();
    pumpEvents();  // wake-ups already due run while what they touch still exists
    // The drivers point into the client's windows, so they are dropped before the client.
    m_popover.reset();
    m_window.reset();
    // the container's services go with the client, whatever it still had in flight
    const auto services = m_client ? m_client->context().builtServices() : std::vector<AppContext::BuiltService>();
    m_client.reset();
    expectGoneWithTheirContainer(services);
    m_instance.reset();
    m_tray = nullptr;
    m_urlOpener = nullptr;
    pumpEvents();
}

void JourneyFixture::startClient(const std::function<void()> &launched)
{
    // Appended rather than replaced: a quit client's timers still point at its clock.
    m_clocks.push_back(std::make_unique<ClientClock>());
    Clock &clock = *m_clocks.back();
    PlatformLayers layers = platform();
    layers.clock = &clock;
    layers.secretStore = [secrets = m_secrets] { return std::make_unique<SharedSecretStore>(secrets); };
    // The client owns the opener; the fixture keeps only a pointer to read which URLs were opened,
    // and clears it on quit.
    layers.urlOpener = [this] {
        auto opener = std::make_unique<FakeUrlOpener>();
        m_urlOpener = opener.get();
        return opener;
    };
    // A later `secondLaunch` hands its message to this socket, which the client takes launches
    // from.
    m_instance = std::make_unique<SingleInstance>(home.filePath(QStringLiteral("varnhold.socket")));
    ASSERT_TRUE(m_instance->listen());
    m_client = std::make_unique<VarnholdApplication>(std::move(layers), VarnholdApplication::Desktop{
        clock, [this] {
            auto tray = std::make_unique<FakeStatusItem>();
            m_tray = tray.get();
            return tray;
        }});
    m_client->takeLaunchesFrom(*m_instance);
    m_client->launch();
    QQuickWindow *main = m_client->shell().window();
    ASSERT_NE(main, nullptr);
    m_window = std::make_unique<WindowDriver>(*main);
    // Runs before the wait below turns the event loop.
    if (launched)
        launched();
    ASSERT_TRUE(waitFor([main] { return main->isExposed(); }, "the main window to show"));
}

void JourneyFixture::restartClient(const std::function<void()> &launched)
{
    quitClient();
    startClient(launched);
}

void JourneyFixture::step(const QString &name)
{
    // Each screenshot is taken when the next step starts, so it shows how its step ended.
    if (!m_step.isEmpty())
        saveStep();
    m_step = name;
    // Numbering starts at 1. For example, the fourth step "map-follows" of a test T is saved as
    // "T-04-map-follows.png", padded to two digits.
    ++m_stepNumber;
}

void JourneyFixture::saveStep()
{
    const QString folder = qEnvironmentVariable("VARNHOLD_JOURNEY_SHOTS");
    // Without the variable no screenshots are taken.
    if (folder.isEmpty() || !m_window)
        return;
    const QString test = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
    const QString base = QStringLiteral("%1-%2-%3").arg(test).arg(m_stepNumber, 2, 10, QLatin1Char('0')).arg(m_step);
    QDir().mkpath(folder);
    m_window->save(QDir(folder).filePath(base + QStringLiteral(".png")));
    if (m_popover && m_popover->window().isVisible())
        m_popover->save(QDir(folder).filePath(base + QStringLiteral("-popover.png")));
}

bool JourneyFixture::waitFor(const std::function<bool()> &condition, const char *what, std::chrono::milliseconds limit)
{
    if (waitUntil(condition, limit))
        return true;
    ADD_FAILURE() << "step \"" << m_step.toStdString() << "\": waited in vain for " << what;
    return false;
}

bool JourneyFixture::click(const QString &objectName)
{
    const std::string what = QStringLiteral("\"%1\" to show").arg(objectName).toStdString();
    if (!waitFor([&] { return m_window->shows(objectName); }, what.c_str()))
        return false;
    // rows slide into place: click where it rests, as a user would
    QPointF last(-1, -1);
    int still = 0;
    const std::string resting = QStringLiteral("\"%1\" to come to rest").arg(objectName).toStdString();
    const bool rests = waitFor(
        [&] {
            const QQuickItem *item = m_window->item(objectName);
            const QPointF at = item ? item->mapToScene(QPointF()) : QPointF(-1, -1);
            still = at == last ? still + 1 : 0;
            last = at;
            pumpEvents(16ms);
            return still >= 3;
        },
        resting.c_str());
    return rests && m_window->click(objectName);
}

bool JourneyFixture::secondLaunch(const QUrl &url)
{
    InstanceMessage message;
    if (!url.isEmpty())
        message.urls = {url};
    // Applies the same acceptance rule a real second launch uses, so a URL it would drop fails the
    // step instead of silently vanishing.
    const std::optional<InstanceMessage> accepted = SingleInstance::acceptable(message);
    if (!accepted) {
        ADD_FAILURE() << "step \"" << m_step.toStdString() << "\": a second launch would drop " << url.toString().toStdString();
        return false;
    }
    // True only when the running client took the message.
    return SingleInstance::handOver(m_instance->socketPath(), accepted) == SingleInstance::HandOver::HandedOver;
}

void JourneyFixture::clickTray()
{
    // The client creates the tray through the factory, so it may not exist yet.
    if (!waitFor([this] { return m_tray != nullptr; }, "the tray icon"))
        return;
    m_tray->click();
    pumpEvents();
}

WindowDriver *JourneyFixture::popover()
{
    StatusBarManager *manager = m_client ? m_client->menuBar().statusBarManager() : nullptr;
    if (!manager || !manager->popover())
        return nullptr;
    // Built on first call and kept until quit.
    if (!m_popover)
        m_popover = std::make_unique<WindowDriver>(manager->popover()->window());
    return m_popover.get();
}

void JourneyFixture::signInThroughTheBrowser()
{
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("mainButtonTitle")); }, "the main button"));
    // Sign-in is detected by this title changing.
    const QString signedOutTitle = textOf(QStringLiteral("mainButtonTitle"));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([&] { return !urlOpener().opened.isEmpty(); }, "the browser to open"));
    const QUrl callback = browserSignsIn(urlOpener().opened.last());
    ASSERT_TRUE(callback.isValid());
    ASSERT_TRUE(secondLaunch(callback));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("mainButtonTitle")) != signedOutTitle; }, "signed in"));
}

QUrl JourneyFixture::browserSignsIn(const QUrl &page)
{
    QNetworkAccessManager browser;
    // Redirects are not followed, so the callback in the sign-in answer's Location header can be
    // read.
    const auto load = [&](QNetworkRequest request, const QByteArray &form) {
        request.setSslConfiguration(trustingTestCa());
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // A null form means a GET; any other form is posted.
        std::unique_ptr<QNetworkReply> reply(form.isNull() ? browser.get(request) : browser.post(request, form));
        waitFor([&] { return reply->isFinished(); }, "the sign-in page to answer");
        return reply;
    };
    const auto shown = load(QNetworkRequest(page), QByteArray());
    if (shown->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        ADD_FAILURE() << "step \"" << m_step.toStdString() << "\": no sign-in page at " << page.toString().toStdString();
        return {};
    }
    QUrlQuery form;
    // The page's own redirect target is sent back with the local account's credentials.
    form.addQueryItem(QStringLiteral("redirect_url"), QUrlQuery(page).queryItemValue(QStringLiteral("redirect_url")));
    form.addQueryItem(QStringLiteral("email"), email);
    form.addQueryItem(QStringLiteral("password"), QStringLiteral("password"));
    QNetworkRequest submit(page.resolved(QUrl(QStringLiteral("/web/sign-in"))));
    submit.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    const auto sent = load(submit, form.toString(QUrl::FullyEncoded).toUtf8());
    // The caller checks this URL's validity.
    return QUrl(QString::fromUtf8(sent->rawHeader("Location")));
}

bool JourneyFixture::openTab(const QString &icon)
{
    if (!click(QStringLiteral("tabButton-") + icon))
        return false;
    const QString screen = QStringLiteral("tabScreen-") + icon;
    const std::string shown = "the " + icon.toStdString() + " tab's screen";
    // More than one child means the screen has content beyond its first item.
    if (!waitFor([&] { return m_window->shows(screen) && m_window->item(screen)->childItems().size() > 1; },
                 shown.c_str()))
        return false;
    return comesToRest("the " + icon.toStdString() + " tab to come to rest");
}

bool JourneyFixture::comesToRest(const std::string &what)
{
    const FrameCounter frames(m_window->window());
    return waitFor([&] { return frames.sinceLastFrame() >= 500ms; }, what.c_str());
}

QString JourneyFixture::textOf(const QString &objectName, WindowDriver *in)
{
    // Without a driver the main window is searched.
    const QQuickItem *found = (in ? in : m_window.get())->item(objectName);
    return found ? found->property("text").toString() : QString();
}

bool JourneyFixture::waitForQuiet()
{
    if (!sim)
        return true;  // the local service runs in a process of its own: its requests are not seen here
    // Starting at -1 means the first sample never counts as quiet.
    qsizetype seen = -1;
    int quiet = 0;
    return waitFor(
        [&] {
            const qsizetype now = sim->requests().size();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
            pumpEvents(50ms);
            // The request count is sampled every 50 ms; four unchanged samples in a row, about 200
            // ms with no new request, count as quiet.
            return quiet >= 4;
        },
        "the client to stop asking the local service");
}
