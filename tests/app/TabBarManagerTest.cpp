/*
 * Checks the tab enumeration and the tab bar manager that sits on top of it. The first test pins
 * the mapping from integers to tabs and that only the map tab has an empty title. TabBarItem
 * equality treats an absent icon title as its own value. The fixture builds a manager over the
 * recording core's state on a manual clock, so tests read the core's call log to see which refresh
 * each activation asked for. Activation requests arrive on a later event-loop turn, so tests pump
 * events before reading what subscribers received, and a request sent before anyone connects is
 * not replayed.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/tabbar/TabBarItem.h"
#include "app/window/Tab.h"
#include "app/window/TabBarManager.h"
#include "RecordingServices.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

using namespace Qt::StringLiterals;

TEST(Tab, RawValuesAndOrder)
{
    // 2 maps to profile, which is also third in allTabs(); 4 and -1 both fall outside the four
    // tabs and give nullopt.
    EXPECT_EQ(tabFromRawValue(2), Tab::profile);
    EXPECT_EQ(tabFromRawValue(4), std::nullopt);
    EXPECT_EQ(tabFromRawValue(-1), std::nullopt);
    EXPECT_EQ(allTabs(), (QList<Tab>{Tab::map, Tab::statistics, Tab::profile, Tab::settings}));
    EXPECT_TRUE(tabTitle(Tab::map).isEmpty());
    EXPECT_FALSE(tabTitle(Tab::settings).isEmpty());
}

TEST(TabBarItem, AnAbsentIconDiffersFromAPresentOne)
{
    // Every field but the icon title is left default, so resetting that optional is the only
    // difference between the two copies.
    const TabBarItem<Tab> withIcon{Tab::map, {}, u"globe.americas.fill"_s, {}};
    TabBarItem<Tab> withoutIcon = withIcon;
    withoutIcon.iconTitle.reset();
    EXPECT_NE(withIcon, withoutIcon);
    // An explicit nullopt equals a reset icon, so equality compares whether an icon is present,
    // not any default text.
    EXPECT_EQ(withoutIcon, (TabBarItem<Tab>{Tab::map, {}, std::nullopt, {}}));
}

class TabBarManagerTest : public testing::Test
{
protected:
    // Declared first, so it is constructed before core and manager, which use it, and destroyed
    // after them.
    ManualClock clock;
    RecordingCore core{clock};
    // The manager refreshes core.state, and each call it makes lands in core.log.
    TabBarManager manager{core.state};
};

TEST_F(TabBarManagerTest, StartsOnTheMapAndAnnouncesEverySet)
{
    EXPECT_EQ(manager.currentTab(), Tab::map);
    QSignalSpy changes(&manager, &TabBarManager::currentTabChanged);
    // Setting the tab it already holds still emits, twice here, so the signal does not mean the
    // value changed.
    manager.setCurrentTab(Tab::map);
    manager.setCurrentTab(Tab::map);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(TabBarManagerTest, ActivationRefreshesForTheTabAndArrivesAfterTheCallReturns)
{
    QList<Tab> received;
    QObject::connect(&manager, &TabBarManager::windowActivationRequested, [&](Tab tab) { received.append(tab); });

    // This first activation asks for a full state refresh; the later ones log the throttled
    // tab-navigation refresh instead.
    manager.activateMainWindowWithTab(Tab::profile);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(core.log.calls, QStringList{u"state.refreshState"_s});
    EXPECT_EQ(manager.currentTab(), Tab::map);  // subscribers set it, not the manager

    for (const Tab tab : {Tab::map, Tab::statistics, Tab::settings})
        manager.activateMainWindowWithTab(tab);
    // Nothing has arrived yet; once the loop runs, all four requests arrive in the order they were
    // sent.
    pumpEvents();
    EXPECT_EQ(received, (QList<Tab>{Tab::profile, Tab::map, Tab::statistics, Tab::settings}));
    // Entry 0 is the refreshState from the first call; each of the three later activations adds
    // one throttled refresh.
    EXPECT_EQ(core.log.calls.mid(1), QStringList(3, u"state.refreshMyIPThrottledForTabNavigation"_s));
}

TEST_F(TabBarManagerTest, ATabSentBeforeAnyoneListensIsLost)
{
    // The request is delivered during this pump with no connection yet, so it is dropped rather
    // than kept for a later subscriber.
    manager.activateMainWindowWithTab(Tab::settings);
    pumpEvents();
    QList<Tab> received;
    QObject::connect(&manager, &TabBarManager::windowActivationRequested, [&](Tab tab) { received.append(tab); });
    // A second pump after connecting shows that nothing was held back.
    pumpEvents();
    EXPECT_TRUE(received.isEmpty());
}
