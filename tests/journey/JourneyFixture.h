#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ClientClock.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/VarnholdApplication.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/view/WindowDriver.h"

class FakeStatusItem;
class FakeUrlOpener;
class InMemorySecretStore;

// The whole client as a user meets it: the real container from a run configuration pointing at
// the local service, the real main window and tray popover, launches handed over as a second
// launch would. Journeys drive it through its windows alone and name the step that failed.
// Screenshots of each step go to the folder VARNHOLD_JOURNEY_SHOTS names.
class JourneyFixture : public WiringFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the client on this fixture's folders and secret store, as its executable does;
    // `launched` runs once it has launched, before its event loop turns.
    void startClient(const std::function<void()> &launched = {});
    // Quits it, once it has asked the local service nothing new for a while, and starts it again on
    // the same folders and secret store.
    void restartClient(const std::function<void()> &launched = {});

    // The step under way: failures name it, and its screenshot is saved under its name.
    void step(const QString &name);
    // Turns the event loop until `condition` holds; fails naming the step and `what` otherwise.
    bool waitFor(const std::function<bool()> &condition, const char *what, std::chrono::milliseconds limit = 10s);
    // Waits for the item to show, then clicks it.
    bool click(const QString &objectName);

    // A later launch of the client, with `url` when given, handed to the running one.
    bool secondLaunch(const QUrl &url = {});
    // A click on the tray icon: opens or closes the popover.
    void clickTray();
    // Signs in as a user does: the main button opens the browser's sign-in page, whose callback
    // a second launch hands over.
    void signInThroughTheBrowser();
    // What the browser does on the local service's sign-in page at `page`: signs in with the
    // local account and follows the page back to the client; the callback URL it is sent to.
    QUrl browserSignsIn(const QUrl &page);
    // Moves the client's time forward.
    void jump(std::chrono::milliseconds duration) { m_clocks.back()->jump(duration); }
    // Whether the client has set a wake-up due between `from` and `to` from now.
    bool waitsBetween(std::chrono::milliseconds from, std::chrono::milliseconds to) const
    {
        return m_clocks.back()->hasTimerDueBetween(from, to);
    }
    // Clicks the main window's tab of `icon` and waits for its screen to show and come to rest: no
    // frame swapped for half a second.
    bool openTab(const QString &icon);
    // Waits until the main window has swapped no frame for half a second.
    bool comesToRest(const std::string &what);
    // Waits until the client has asked the local service nothing new for a while: before quitting,
    // so that no answer is cut short, and before counting frames, so that no late answer redraws.
    bool waitForQuiet();
    static inline const QStringList tabIcons{QStringLiteral("globe.americas.fill"),
                                             QStringLiteral("bolt.horizontal.icloud"),
                                             QStringLiteral("person.circle"), QStringLiteral("gear")};
    // The text an item shows; empty when there is none.
    QString textOf(const QString &objectName, WindowDriver *in = nullptr);

    WindowDriver &window() { return *m_window; }
    // The popover's window, once the tray icon was clicked.
    WindowDriver *popover();
    VarnholdApplication &client() { return *m_client; }
    FakeUrlOpener &urlOpener() { return *m_urlOpener; }

private:
    void saveStep();
    void quitClient();

    std::shared_ptr<InMemorySecretStore> m_secrets;
    FakeUrlOpener *m_urlOpener = nullptr;
    FakeStatusItem *m_tray = nullptr;
    // each client's own; one that quit stays, its frozen sleeps still pointing at it
    std::vector<std::unique_ptr<ClientClock>> m_clocks;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<VarnholdApplication> m_client;
    std::unique_ptr<WindowDriver> m_window;
    std::unique_ptr<WindowDriver> m_popover;
    QString m_step;
    int m_stepNumber = 0;


protected:
    // The desktop's secret store every client of this journey shares.
    InMemorySecretStore &secrets() { return *m_secrets; }
};
