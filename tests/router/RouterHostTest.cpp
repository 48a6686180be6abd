/*
 * Drives RouterHost end to end: a RecordingRouter is set on a host, events are sent on its
 * channel, and each test checks which presenter reacts (sheet, full-screen cover, navigation
 * destination or link, pushed flow, alert, web link). Events reach the host one main-loop turn
 * after they are sent, so most tests send, call pumpEvents and only then look. HostedScreen wires
 * the host into a RouterNavigationStack and an IOSNavigationController flow so that navigation and
 * push presentations have somewhere to go. Closed screens come back to the router through its
 * dismissed list.
 */
#include <QThread>
#include <gtest/gtest.h>

#include "router/modifier/RouterAlertModifier.h"
#include "router/modifier/RouterHost.h"
#include "router/modifier/RouterSheetModifier.h"
#include "router/modifier/RouterWebLinkModifier.h"
#include "router/navigation/IOSNavigationController.h"
#include "router/navigation/RouterEnvironment.h"
#include "router/navigation/RouterNavigationStack.h"
#include "TestRouters.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;
using Kind = RouterScreenPresentationType;

namespace {
// Lists the presenters' object names in the order the host returns them, so a difference in order
// fails the comparison.
QStringList names(const QList<QObject *> &presenters)
{
    QStringList result;
    for (const QObject *presenter : presenters)
        result.append(presenter->objectName());
    return result;
}

// A screen under its host, inside a navigation stack and a push flow of its own.
struct HostedScreen
{
    // host(&stack) relies on stack being declared before host so that it is constructed first;
    // reordering the members would hand the host a stack that is not yet built.
    HostedScreen()
        : host(&stack)
    {
        router = new RecordingRouter<>(events);
        // The router's events share their channel with events, so anything sent on events reaches
        // this host.
        host.setRouter(router);
        // Registers flow in the stack's environment; the kind tests show push presentations of
        // this host landing there.
        RouterEnvironment::of(&stack)->setIosNavigationController(&flow);
    }
    // Maps a kind to the host's presenter; push has no RouterScreenModifier here, so callers get
    // nullptr and must check it before use.
    RouterScreenModifier *presenter(Kind kind) const
    {
        switch (kind) {
        case Kind::sheet:
            return host.sheetModifier();
        case Kind::fullScreenCover:
            return host.fullScreenCoverModifier();
        case Kind::navigationDestination:
            return host.navigationDestinationModifier();
        case Kind::navigationLink:
            return host.navigationLinkModifier();
        case Kind::iosPushViewController:
            break;
        }
        return nullptr;
    }

    TestEvents events;
    RouterNavigationStack stack;
    RouterHost host;
    IOSNavigationController flow{20, 15};
    RecordingRouter<> *router;  // owned by the host
};
} // namespace

TEST(RouterHost, AttachesThePresentersInOrderLeavingOutEmptyTypes)
{
    const QStringList all{u"navigationDestinationModifier"_s, u"navigationLinkModifier"_s,
                          u"iosNavigationControllerModifier"_s, u"sheetModifier"_s, u"fullScreenCoverModifier"_s,
                          u"alertModifier"_s, u"dismissModifier"_s, u"webLinkModifier"_s};
    // The lambda is generic: the router's screen and link types come from the events type passed
    // in, so one helper covers all four combinations. Each call builds and destroys its own host.
    const auto presentersOf = [](auto events) {
        RouterHost host;
        host.setRouter(new RecordingRouter<typename decltype(events)::ScreenType, typename decltype(events)::LinkType>(
            events));
        return names(host.presenters());
    };
    // With real types in both slots, all eight presenters are attached, in this order.
    EXPECT_EQ(presentersOf(TestEvents()), all);
    EXPECT_EQ(presentersOf(RouterEvents<OwnEmptyScreen, RouterDefaultAlert, OwnEmptyLink>()), all);
    // An empty screen type drops the five screen presenters, and an empty link type also drops the
    // web link presenter; alert and dismiss stay in every case.
    EXPECT_EQ(presentersOf(RouterEvents<RouterEmptyScreen, RouterDefaultAlert, TestLink>()),
              (QStringList{u"alertModifier"_s, u"dismissModifier"_s, u"webLinkModifier"_s}));
    EXPECT_EQ(presentersOf(RouterEvents<RouterEmptyScreen, RouterDefaultAlert, RouterEmptyLink>()),
              (QStringList{u"alertModifier"_s, u"dismissModifier"_s}));
}

class RouterHostKinds : public testing::TestWithParam<Kind>
{};

TEST_P(RouterHostKinds, EachScreenReachesOnlyThePresenterOfItsKind)
{
    HostedScreen screen;
    screen.events.routeTo({1, GetParam()});
    EXPECT_TRUE(screen.router->built.isEmpty());  // one main-loop turn later, not inside the send
    pumpEvents();
    EXPECT_EQ(screen.router->built, (QList<TestScreen>{TestScreen{1, GetParam()}}));
    // Only the presenter for the sent kind turns on; push has no presenter here and is skipped by
    // the null check, so it is checked through flow instead.
    for (const Kind other : {Kind::sheet, Kind::fullScreenCover, Kind::navigationDestination, Kind::navigationLink}) {
        if (auto *presenter = screen.presenter(other)) {
            EXPECT_EQ(presenter->isPresented(), other == GetParam()) << int(other);
        }
    }
    // A push adds one view to flow, a destination or a link adds one level to the stack, and a
    // sheet or cover touches neither.
    EXPECT_EQ(screen.flow.stack().size(), GetParam() == Kind::iosPushViewController ? 1 : 0);
    EXPECT_EQ(screen.stack.depth(),
              GetParam() == Kind::navigationDestination || GetParam() == Kind::navigationLink ? 1 : 0);
}

// Indexes names by the enumerator's integer value, so the array must stay in the enum's declared
// order, the same order as the values listed below.
static std::string presentationTypeName(const testing::TestParamInfo<Kind> &info)
{
    static const char *const names[] = {"sheet", "fullScreenCover", "navigationDestination", "navigationLink",
                                        "iosPushViewController"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(RouterHost, RouterHostKinds,
                         testing::Values(Kind::sheet, Kind::fullScreenCover, Kind::navigationDestination,
                                         Kind::navigationLink, Kind::iosPushViewController),
                         presentationTypeName);

TEST(RouterHost, EventsFromAnotherThreadArriveOnTheMainThreadInOrder)
{
    HostedScreen screen;
    // The lambda captures a copy of events; copies share one channel, so events sent from the
    // worker thread still reach the host.
    std::unique_ptr<QThread> sender(QThread::create([events = screen.events] {
        events.routeTo({1, Kind::iosPushViewController});
        events.routeTo({2, Kind::iosPushViewController});
        events.routeTo({3, Kind::sheet});
    }));
    sender->start();
    // Waits up to five seconds for the sender to finish, then waits for the main loop to deliver
    // all three events.
    ASSERT_TRUE(sender->wait(5000));
    ASSERT_TRUE(waitUntil([&] { return screen.router->built.size() == 3; }));
    EXPECT_EQ(screen.router->built.at(0).id, 1);
    EXPECT_EQ(screen.router->built.at(1).id, 2);
    EXPECT_EQ(screen.router->built.at(2).id, 3);
    // Every build ran on the test's own thread, not the sender's: delivery crosses to the main
    // thread and keeps the send order 1, 2, 3.
    EXPECT_EQ(screen.router->builtOn.count(QThread::currentThread()), 3);
    EXPECT_EQ(screen.flow.stack().size(), 2);  // two pushes stack two views
}

TEST(RouterHost, EventsSentBeforeTheHostListensAreLost)
{
    TestEvents events;
    // Both events go out before the host has a router, so nobody is listening; setting the router
    // afterwards does not replay them.
    events.routeTo({1});
    events.presentAlert({u"Lost"_s, std::nullopt, u"OK"_s});
    RouterHost host;
    auto *router = new RecordingRouter<>(events);
    host.setRouter(router);
    pumpEvents();
    EXPECT_TRUE(router->built.isEmpty());
    EXPECT_FALSE(host.alertModifier()->isPresented());
}

TEST(RouterHost, SheetShowsTheLatestScreenAndReportsItOnceWhenClosed)
{
    HostedScreen screen;
    // Two sheet events arrive in one turn and are handled in order, the second replacing the first
    // while the sheet stays up.
    screen.events.routeTo({1});
    screen.events.routeTo({2});
    pumpEvents();
    RouterSheetModifier *sheet = screen.host.sheetModifier();
    ASSERT_TRUE(sheet->isPresented());
    EXPECT_EQ(sheet->screenType()->value<TestScreen>().id, 2);
    EXPECT_TRUE(screen.router->dismissed.isEmpty());  // the replaced screen gets no report

    sheet->setPresented(false);  // the user closed it
    // Closing reports the shown screen, id 2, to the router exactly once.
    EXPECT_EQ(screen.router->dismissed, QList<TestScreen>{TestScreen{2}});
    EXPECT_FALSE(sheet->isPresented());
    sheet->setPresented(false);  // closing again calls nothing
    EXPECT_EQ(screen.router->dismissed.size(), 1);

    screen.events.routeTo({2});  // an equal value presents again
    pumpEvents();
    EXPECT_TRUE(sheet->isPresented());
}

TEST(RouterHost, PresentedScreenDismissesItselfAndThePresenterIsTold)
{
    // Runs once for each presenter kind; push is left out because presenter() has no modifier for
    // it.
    for (const Kind kind : {Kind::sheet, Kind::fullScreenCover, Kind::navigationDestination, Kind::navigationLink}) {
        HostedScreen presenting;
        // the presented screen is a host of its own, with its own channel and router
        RouterEvents<RouterEmptyScreen, RouterDefaultAlert, RouterEmptyLink> innerEvents;
        // The presented view is an inner host whose router uses innerEvents, so its dismiss goes
        // out to whichever presenter shows it.
        presenting.router->makeView = [&](const TestScreen &) {
            auto *inner = new RouterHost;
            inner->setRouter(new RecordingRouter<RouterEmptyScreen, RouterEmptyLink>(innerEvents));
            return inner;
        };
        presenting.events.routeTo({7, kind});
        pumpEvents();
        ASSERT_TRUE(presenting.presenter(kind)->isPresented()) << int(kind);

        // The dismiss is sent on the inner channel, not on presenting.events, and the outer
        // presenter closes and reports screen 7 of this kind.
        innerEvents.dismiss();
        pumpEvents();
        EXPECT_FALSE(presenting.presenter(kind)->isPresented()) << int(kind);
        EXPECT_EQ(presenting.router->dismissed, (QList<TestScreen>{TestScreen{7, kind}})) << int(kind);
        // For a destination or a link, the dismissal also brings the stack back to depth zero.
        EXPECT_EQ(presenting.stack.depth(), 0);
    }
}

TEST(RouterHost, DismissWithNothingPresentingDoesNothing)
{
    HostedScreen screen;
    screen.events.routeTo({1});
    pumpEvents();
    screen.events.dismiss();  // its own host is not inside its sheet
    pumpEvents();
    EXPECT_TRUE(screen.host.sheetModifier()->isPresented());
    EXPECT_TRUE(screen.router->dismissed.isEmpty());
}

TEST(RouterHost, NavigatingBackReportsTheDestinationOnce)
{
    HostedScreen screen;
    // Two destinations in one turn replace the view at the same level instead of pushing twice.
    screen.events.routeTo({1, Kind::navigationDestination});
    screen.events.routeTo({2, Kind::navigationDestination});
    pumpEvents();
    EXPECT_EQ(screen.stack.depth(), 1);  // rebuilt in place

    // Popping the stack, as navigating back does, closes the presenter and reports only the shown
    // destination, id 2; the replaced id 1 gets no report.
    screen.stack.pop();
    EXPECT_EQ(screen.router->dismissed, (QList<TestScreen>{TestScreen{2, Kind::navigationDestination}}));
    EXPECT_FALSE(screen.host.navigationDestinationModifier()->isPresented());

    // The same value can be pushed again after going back.
    screen.events.routeTo({2, Kind::navigationDestination});
    pumpEvents();
    EXPECT_EQ(screen.stack.depth(), 1);
}

TEST(RouterHost, NavigationWithoutAStackShowsNothing)
{
    TestEvents events;
    RouterHost host;
    host.setRouter(new RecordingRouter<>(events));
    events.routeTo({1, Kind::navigationDestination});
    pumpEvents();
    // Without a stack the presenter still counts as presented, but its content has no parent item,
    // so nothing shows.
    EXPECT_TRUE(host.navigationDestinationModifier()->isPresented());
    EXPECT_EQ(host.navigationDestinationModifier()->screenContent()->parentItem(), nullptr);
}

TEST(RouterHost, AlertIsReplacedClearedAndClosedByItsButton)
{
    HostedScreen screen;
    RouterAlertModifier *alert = screen.host.alertModifier();
    screen.events.clearAlert();  // nothing shown: nothing changes
    screen.events.presentAlert({u"First"_s, std::nullopt, u"OK"_s});
    // The second alert replaces the first before either is shown.
    screen.events.presentAlert({std::nullopt, u"Second"_s, u"Close"_s});
    pumpEvents();
    ASSERT_TRUE(alert->isPresented());
    EXPECT_EQ(alert->titleText(), QString());  // no title shows an empty one
    EXPECT_EQ(alert->messageText(), u"Second"_s);

    // Button 0 is the cancel button built from the alert's cancel text; triggering it closes the
    // alert.
    alert->triggerAction(0);
    EXPECT_FALSE(alert->isPresented());
    screen.events.presentAlert({std::nullopt, u"Second"_s, u"Close"_s});
    pumpEvents();
    EXPECT_TRUE(alert->isPresented());

    // Clearing also drops the stored alert, so screenType is empty afterwards.
    screen.events.clearAlert();
    pumpEvents();
    EXPECT_FALSE(alert->isPresented());
    EXPECT_FALSE(alert->screenType().has_value());
}

TEST(RouterHost, ButtonActionRunsAfterTheAlertCloses)
{
    class ActionRouter final : public RouterModifier<TestScreen, RouterDefaultAlert, TestLink>
    {
    public:
        using RouterModifier::RouterModifier;
        // Replaces the single default cancel button with two actions; the second carries a
        // callback and the first an empty one.
        QList<RouterAlertAction> getAlertActions(const RouterDefaultAlert &) const override
        {
            return {{u"Keep"_s, RouterAlertRole::cancel, {}},
                    {u"Delete"_s, RouterAlertRole::destructive, [this] { ++deletes; }}};
        }
        // It is mutable because getAlertActions is const and the callback captures this to count
        // its runs.
        mutable int deletes = 0;
    };
    TestEvents events;
    RouterHost host;
    auto *router = new ActionRouter(events);
    host.setRouter(router);
    // A default-constructed RouterDefaultAlert is enough here, since the buttons come from the
    // override.
    events.presentAlert({});
    pumpEvents();
    // Triggering index 1 both runs the callback and closes the alert.
    host.alertModifier()->triggerAction(1);
    EXPECT_EQ(router->deletes, 1);
    EXPECT_FALSE(host.alertModifier()->isPresented());
    host.alertModifier()->triggerAction(1);  // closed: no second run
    EXPECT_EQ(router->deletes, 1);
}

TEST(RouterHost, WebLinksOpenAbsoluteAddressesOncePerEvent)
{
    FakeUrlOpener opener;
    // The opener is a static setting, so it is cleared again before opener goes out of scope.
    RouterWebLinkModifier::setUrlOpener(&opener);
    HostedScreen screen;
    // The empty string and the one without a scheme are rejected; each of the two equal absolute
    // addresses opens, so duplicates are not merged.
    screen.events.navigateToLink({u""_s});
    screen.events.navigateToLink({u"varnhold.example/help"_s});
    screen.events.navigateToLink({u"https://varnhold.example/help"_s});
    screen.events.navigateToLink({u"https://varnhold.example/help"_s});
    pumpEvents();
    RouterWebLinkModifier::setUrlOpener(nullptr);
    EXPECT_EQ(opener.opened, QList<QUrl>(2, QUrl(u"https://varnhold.example/help"_s)));
}

TEST(RouterHost, DismissAndClearReachARouterWithoutScreens)
{
    // The inner router has empty screen and link types, yet it still gets alert and dismiss
    // presenters, as the presenter-list test shows.
    RouterEvents<RouterEmptyScreen, RouterDefaultAlert, RouterEmptyLink> events;
    RouterNavigationStack stack;
    RouterHost presenting(&stack);
    TestEvents presentingEvents;
    auto *presentingRouter = new RecordingRouter<>(presentingEvents);
    presentingRouter->makeView = [&](const TestScreen &) {
        auto *inner = new RouterHost;
        inner->setRouter(new RecordingRouter<RouterEmptyScreen, RouterEmptyLink>(events));
        return inner;
    };
    presenting.setRouter(presentingRouter);
    presentingEvents.routeTo({1});
    pumpEvents();
    // The inner host is the first child item of the sheet's content; value(0) yields nullptr when
    // there is none.
    auto *inner = qobject_cast<RouterHost *>(presenting.sheetModifier()->screenContent()->childItems().value(0));
    ASSERT_NE(inner, nullptr);

    events.presentAlert({u"Shown"_s, std::nullopt, u"OK"_s});
    pumpEvents();
    EXPECT_TRUE(inner->alertModifier()->isPresented());
    // clearAlert and dismiss are sent in the same turn and both are applied, closing the inner
    // alert and the outer sheet.
    events.clearAlert();
    events.dismiss();
    pumpEvents();
    EXPECT_FALSE(inner->alertModifier()->isPresented());
    EXPECT_FALSE(presenting.sheetModifier()->isPresented());
}
