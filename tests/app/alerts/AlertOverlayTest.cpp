/*
 * Checks how AlertManager hides an alert and how the QML alert overlay drives it. The first test
 * shows that hide() defers its work: presentation turns false first and the alert is cleared after
 * it, both on later event-loop turns, and a hide with nothing shown emits nothing. The
 * AlertOverlay fixture loads a probe view bound to the manager; cardUp and allGone read both the
 * view and the manager, so tests wait on animations with waitUntil instead of fixed delays. The
 * cases cover backdrop clicks, button callbacks, a repeated dismiss and a fresh card for each
 * presentation.
 */
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/alerts/AlertManager.h"
#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

TEST(AlertManager, HideTakesTheCardAwayBeforeTheAlertOnLaterTurns)
{
    AlertManager manager;
    manager.show(AlertState::noInternet());
    QStringList order;
    // Both lambdas append as their signals fire, which records the order of the two changes.
    QObject::connect(&manager, &AlertManager::isAlertPresentedChanged, &manager, [&] { order.append(u"presented"_s); });
    QObject::connect(&manager, &AlertManager::currentAlertChanged, &manager, [&] { order.append(u"alert"_s); });
    manager.hide();
    EXPECT_TRUE(manager.isAlertPresented());  // nothing before the next turn
    // Waits on hasAlert because it is the later of the two changes.
    ASSERT_TRUE(waitUntil([&] { return !manager.hasAlert(); }));
    EXPECT_FALSE(manager.isAlertPresented());
    EXPECT_EQ(order, (QStringList{u"presented"_s, u"alert"_s}));

    order.clear();
    manager.hide();  // nothing shown: nothing changes
    // Gives any deferred emission from the second hide a chance to run before checking that none
    // arrived.
    pumpEvents(20ms);
    EXPECT_TRUE(order.isEmpty());
}

namespace {
class AlertOverlay : public testing::Test
{
protected:
    void SetUp() override
    {
        // Loads the probe with the manager passed in as its manager property.
        ASSERT_NE(fixture.load(u"qrc:/testviews/alerts/views/AlertOverlayProbe.qml"_s, nullptr, nullptr,
                               ViewProperties().with(u"manager"_s, &manager)),
                  nullptr);
    }

    QQuickItem *card() const { return fixture.item(u"alertCardView"_s); }
    // grown in to its full size and opacity
    bool cardUp() const
    {
        QQuickItem *box = fixture.item(u"alertCardBox"_s);
        return box && box->scale() == 1 && box->opacity() == 1;
    }
    // Gone means the card item is destroyed and the manager reports neither a presentation nor an
    // alert.
    bool allGone() const { return !card() && !manager.isAlertPresented() && !manager.hasAlert(); }

    AlertManager manager;
    // Declared after manager, so it is destroyed first and the view lets go before the manager it
    // is bound to.
    ViewFixture fixture{{.size = {700, 560}}};
    int confirms = 0;
    int cancels = 0;
};
} // namespace

TEST_F(AlertOverlay, TheBackdropClosesTheCardWithoutACallback)
{
    manager.show(AlertState::autoConnectDisconnectWarning([this] { ++confirms; }, [this] { ++cancels; }));
    ASSERT_TRUE(waitUntil([&] { return cardUp(); }));
    ASSERT_TRUE(fixture.click(u"alertBackdrop"_s));  // its centre lies under the card: the card keeps it
    EXPECT_TRUE(card()->property("isVisible").toBool());
    QQuickItem *backdrop = fixture.item(u"alertBackdrop"_s);
    // The point (10, 10) near the backdrop's corner lies outside the card, so this click reaches
    // the backdrop itself.
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, backdrop->mapToScene(QPointF(10, 10)).toPoint());
    EXPECT_TRUE(waitUntil([&] { return allGone(); }));
    // Closing through the backdrop runs neither callback.
    EXPECT_EQ(confirms + cancels, 0);
}

TEST_F(AlertOverlay, AButtonRunsItsCallbackThenClosesTheCard)
{
    manager.show(AlertState::autoConnectDisconnectWarning([this] { ++confirms; }, [this] { ++cancels; }));
    ASSERT_TRUE(waitUntil([&] { return cardUp(); }));
    // alertButton1 is the second button, which for the disconnect warning is the confirming one.
    ASSERT_TRUE(fixture.click(u"alertButton1"_s));
    // The callback has already run when click returns, before the card has finished closing.
    EXPECT_EQ(confirms, 1);
    EXPECT_TRUE(waitUntil([&] { return allGone(); }));
    EXPECT_EQ(cancels, 0);
}

TEST_F(AlertOverlay, ASecondDismissDuringTheExitDoesNothing)
{
    manager.show(AlertState::noInternet());
    ASSERT_TRUE(waitUntil([&] { return cardUp(); }));
    // Uses the string-based SIGNAL form because closed is declared in QML.
    QSignalSpy closed(card(), SIGNAL(closed()));
    QSignalSpy presented(&manager, &AlertManager::isAlertPresentedChanged);
    QMetaObject::invokeMethod(card(), "dismiss");
    // The second dismiss lands while the first one's exit animation is still running.
    pumpEvents(50ms);
    QMetaObject::invokeMethod(card(), "dismiss");
    ASSERT_TRUE(waitUntil([&] { return allGone(); }));
    // Each count stays at one: the repeated dismiss neither closes the card again nor toggles
    // presentation back.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(presented.count(), 1);
}

TEST_F(AlertOverlay, EachPresentationGrowsANewCardIn)
{
    manager.show(AlertState::connectionError(u"first"_s));
    ASSERT_TRUE(waitUntil([&] { return cardUp(); }));
    // alertButton0 is the only button of a connection error.
    ASSERT_TRUE(fixture.click(u"alertButton0"_s));
    ASSERT_TRUE(waitUntil([&] { return allGone(); }));
    manager.show(AlertState::connectionError(u"second"_s));
    // A single pump creates the new card without letting its entry animation finish.
    pumpEvents();
    ASSERT_NE(card(), nullptr);
    EXPECT_LT(fixture.item(u"alertCardBox"_s)->scale(), 1);  // appearing from its start
    ASSERT_TRUE(waitUntil([&] { return cardUp(); }));
    EXPECT_EQ(fixture.item(u"alertMessage"_s)->property("text").toString(), u"second"_s);
}
