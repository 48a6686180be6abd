#include <QQuickItem>
#include <algorithm>
#include <QQuickWindow>

#include "JourneyFixture.h"
#include "app/window/Tab.h"

namespace {
// One tab as a signed-in user meets it: its screen, which says it has appeared, the item its
// appearance depends on and the content it shows.
struct TabCase
{
    Tab tab;
    const char *screen;
    const char *appearance;  // its `wasShown` turns true as the screen's appear entry runs
    const char *content;
};

const TabCase map{Tab::map, "mapScreen", "mapScreen", "mainButtonTitle"};
// the chart's appearance fetches the week; the overview's content comes with the appear entry
const TabCase statistics{Tab::statistics, "statisticsScreen", "barChart", "connectionCards"};
const TabCase profile{Tab::profile, "profileView", "profileView", "accountInfoSection"};
const TabCase settings{Tab::settings, "settingsScreen", "settingsScreen", "generalPage"};
const TabCase everyTab[] = {map, statistics, profile, settings};

QString buttonOf(const TabCase &tab)
{
    return QStringLiteral("tabButton-") + tabIconName(tab.tab);
}
} // namespace

// The main window's first frame holds only the selected tab's screen; the others are made after
// it. Every tab still shows its screen and appears as it did, whether its screen was made after
// the first frame or by a click that came before that.
class TabsJourney : public JourneyFixture
{
protected:
    void showTab(const TabCase &tab)
    {
        ASSERT_TRUE(click(buttonOf(tab)));
        expectShown(tab);
    }

    // Its screen is shown and has appeared, its appear entry has run, and no other screen shows.
    void expectShown(const TabCase &tab)
    {
        const QString screen = QString::fromLatin1(tab.screen);
        const QString appearance = QString::fromLatin1(tab.appearance);
        EXPECT_TRUE(waitFor([&] { return window().shows(screen) && appeared(screen); }, "the screen to appear"));
        EXPECT_TRUE(waitFor([&] { return appeared(appearance); }, "its appearance"));
        EXPECT_TRUE(waitFor([&] { return window().shows(QString::fromLatin1(tab.content)); }, "its content"));
        for (const TabCase &other : everyTab) {
            if (other.tab == tab.tab)
                continue;
            EXPECT_FALSE(window().shows(QString::fromLatin1(other.screen))) << other.screen << " shows too";
            EXPECT_FALSE(appeared(QString::fromLatin1(other.screen))) << other.screen << " did not disappear";
        }
    }

    bool appeared(const QString &objectName)
    {
        const QQuickItem *item = window().item(objectName);
        return item && item->property("wasShown").toBool();
    }

    bool allScreensMade()
    {
        return std::all_of(std::begin(everyTab), std::end(everyTab),
                           [this](const TabCase &tab) { return window().item(QString::fromLatin1(tab.screen)); });
    }

    // Starts the client again and clicks the tab's button on the first frame that shows the tab
    // bar, before the screens made after that frame exist.
    void restartClickingAtOnce(const TabCase &tab)
    {
        bool clicked = false;
        bool screenBeforeTheClick = true;
        // goes with this call, and with it any frame still queued for it
        QObject listener;
        restartClient([&] {
            // connected before the tab bar exists, so this runs before the tab bar hears of the frame
            QObject::connect(&window().window(), &QQuickWindow::frameSwapped, &listener, [&] {
                if (clicked || !window().shows(buttonOf(tab)))
                    return;
                clicked = true;
                screenBeforeTheClick = window().item(QString::fromLatin1(tab.screen)) != nullptr;
                window().click(buttonOf(tab));
            }, Qt::QueuedConnection);
        });
        ASSERT_TRUE(waitFor([&] { return clicked; }, "a first frame with the tab bar"));
        step(QStringLiteral("clicked-at-once-") + tabCaseName(tab.tab));
        EXPECT_FALSE(screenBeforeTheClick) << "the screen existed before the click";
        expectShown(tab);
    }
};

TEST_F(TabsJourney, EveryTabShowsItsScreenAlsoWhenClickedAtOnceAfterStart)
{
    startClient();
    step(QStringLiteral("sign-in"));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());
    ASSERT_TRUE(waitFor([&] { return allScreensMade(); }, "the screens made after the first frame"));

    for (const TabCase &tab : {statistics, profile, settings, map}) {
        step(QStringLiteral("made-after-the-first-frame-") + tabCaseName(tab.tab));
        ASSERT_NO_FATAL_FAILURE(showTab(tab));
    }

    for (const TabCase &tab : {statistics, profile, settings}) {
        // a restart saves the step under way as it quits
        step(QStringLiteral("restart-to-click-at-once-") + tabCaseName(tab.tab));
        ASSERT_NO_FATAL_FAILURE(restartClickingAtOnce(tab));
        // the rest still come, and the map shows again
        step(QStringLiteral("map-after-") + tabCaseName(tab.tab));
        ASSERT_TRUE(waitFor([&] { return allScreensMade(); }, "the other screens"));
        ASSERT_NO_FATAL_FAILURE(showTab(map));
    }
}
