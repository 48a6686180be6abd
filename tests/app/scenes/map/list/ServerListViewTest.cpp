#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "app/scenes/map/MapScreenActions.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "tests/app/scenes/map/MapScene.h"
#include "tests/app/scenes/map/panel/MapScreen.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/view/SteppedAnimations.h"
#include "tests/support/view/TextGlyphs.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The server list of the map tab as the map screen shows it: which rows it makes and shows, how
// they scroll, and how a row's look follows its state.
TEST(MapScreenView, ExpansionSurvivesScrollingAndAConnectButNotASearch)
{
    MapScreen view({.size = {900, 420}});
    ASSERT_TRUE(view.clickWithin(franceHeader, u"countryHeaderCount"_s));
    const auto parisShown = [&] {
        QQuickItem *row = view.fixture.item(franceParis);
        return row && row->isVisible();
    };
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    const auto scrollTo = [&](qreal y) {
        list->setProperty("contentY", y);
        MapScene::settle();
    };
    // only rows in view are shown: France's header to the top brings its cities into view
    const qreal france =
        view.fixture.item(franceHeader)->mapToItem(list->property("contentItem").value<QQuickItem *>(), QPointF()).y();
    scrollTo(france);
    ASSERT_TRUE(waitUntil(parisShown));
    // to the end, a connect, then back
    const qreal end = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(end, 300);
    scrollTo(end);
    view.publish(VPNConnectionState::connected(view.location(u"X9C"_s)));
    EXPECT_EQ(list->property("contentY").toReal(), end);  // a connect keeps the scroll
    scrollTo(france);
    EXPECT_TRUE(waitUntil(parisShown));

    view.viewModel->dispatchInput(MapViewModel::Input::SearchServers, u"fr"_s);
    view.viewModel->dispatchInput(MapViewModel::Input::SearchServers, u""_s);
    MapScene::settle();
    EXPECT_TRUE(waitUntil([&] { return view.fixture.item(franceHeader) != nullptr; }));
    EXPECT_FALSE(parisShown());
}

TEST(MapScreenView, AListEntryMakesOnlyTheRowOfItsOwnKind)
{
    MapScreen view;
    QList<QQuickItem *> entries;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName().startsWith(u"serverListEntry-"_s))
            entries.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(view.screen);
    ASSERT_FALSE(entries.isEmpty());
    for (const QQuickItem *entry : std::as_const(entries)) {
        const QList<QQuickItem *> children = entry->childItems();
        const auto rows = std::count_if(children.begin(), children.end(), [](const QQuickItem *child) {
            return qstrcmp(child->metaObject()->className(), "QQuickRepeater") != 0;
        });
        EXPECT_LE(rows, 1) << entry->objectName().toStdString();
    }
}

TEST(MapScreenView, ASearchTextOfBlanksKeepsTheFavouritesAndBringsTheLocationsTitleUp)
{
    MapScreen view({.size = {900, 420}});
    for (const char *code : {"X0C", "X1C", "X2C", "X3C"})
        view.viewModel->toggleFavorite(*view.location(QString::fromLatin1(code)), false);
    MapScene::settle();
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_TRUE(waitUntil([&] { return view.fixture.item(u"serverRow-favorite|X0C,X1C,X2C,X3C|X0C"_s) != nullptr; }));
    const qreal top = list->property("contentY").toReal();

    view.viewModel->dispatchInput(MapViewModel::Input::SearchServers, u"  "_s);
    QQuickItem *title = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        title = view.fixture.item(u"serverListTitle-allLocationsTitle"_s);
        return title && std::abs(title->mapToItem(list, QPointF(0, 0)).y() - 4) < 1.5;
    })) << "the title stays at " << (title ? title->mapToItem(list, QPointF(0, 0)).y() : -1);
    EXPECT_GT(list->property("contentY").toReal(), top);
    EXPECT_NE(view.fixture.item(u"serverRow-favorite|X0C,X1C,X2C,X3C|X0C"_s), nullptr);
}

TEST(MapScreenView, TenThousandLocationsMakeOnlyTheRowsOnScreen)
{
    QList<ServerObjectPtr> many;
    for (int i = 0; i < 10000; ++i)
        many << MapScene::location(QStringLiteral("City %1").arg(i), QStringLiteral("Country %1").arg(i),
                                   QStringLiteral("C%1").arg(i), QStringLiteral("K%1").arg(i));
    MapScreen view({.size = {900, 640}}, many);
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == 10001; }));
    const auto made = [&] {
        int rows = 0;
        for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
            rows += child->objectName().startsWith(u"serverListEntry-"_s) ? 1 : 0;
        return rows;
    };
    EXPECT_LT(made(), 60);
}

// The list makes rows ahead beyond its edges for a quick scroll; the renderer walks every shown item
// on every frame, so those and the pooled ones stay out of the scene until they come into view.
TEST(MapScreenView, OnlyTheRowsInViewAreInTheScene)
{
    MapScreen view({.size = {900, 420}});
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_NE(list, nullptr);
    auto *content = list->property("contentItem").value<QQuickItem *>();
    const auto rowsBeyond = [&] {
        const qreal top = list->property("contentY").toReal();
        int beyond = 0;
        for (QQuickItem *entry : content->childItems()) {
            if (!entry->objectName().startsWith(u"serverListEntry-"_s))
                continue;
            const bool inView = entry->y() + entry->height() > top && entry->y() < top + list->height();
            EXPECT_EQ(entry->isVisible(), inView && !entry->property("pooled").toBool())
                << entry->objectName().toStdString() << " at " << entry->y() - top;
            beyond += inView ? 0 : 1;
        }
        return beyond;
    };
    EXPECT_GT(rowsBeyond(), 0);
    list->setProperty("contentY", list->property("contentY").toReal() + 150);
    MapScene::settle();
    EXPECT_GT(rowsBeyond(), 0);
}

// Most rows and headers draw no background, and a shown one would still be walked on every frame: it
// comes into the scene with the pointer, a row's after its fill has faded out, and a connected row's
// tint stays.
TEST(MapScreenView, ABackgroundIsInTheSceneOnlyWhileItShows)
{
    MapScreen view;
    const QString belgium = u"serverRow-list|single|Belgium\x1f" "X1"_s;
    const auto background = [&](const QString &entry, const QString &name) {
        QQuickItem *item = findItem(view.fixture.item(entry), name);
        return item && item->isVisible();
    };
    const auto rowShown = [&] { return background(belgium, u"serverRowBackground"_s); };
    const auto headerShown = [&] { return background(franceHeader, u"countryHeaderBackground"_s); };
    ASSERT_NE(findItem(view.fixture.item(belgium), u"serverRowBackground"_s), nullptr);
    EXPECT_FALSE(rowShown());
    EXPECT_FALSE(headerShown());

    ASSERT_TRUE(view.fixture.hover(belgium));
    EXPECT_TRUE(waitUntil(rowShown));
    ASSERT_TRUE(view.fixture.hover(franceHeader));
    EXPECT_TRUE(headerShown());
    EXPECT_TRUE(waitUntil([&] { return !rowShown(); }));
    ASSERT_TRUE(view.fixture.hover(u"searchField"_s));
    EXPECT_FALSE(headerShown());

    view.publish(VPNConnectionState::connected(view.location(u"X1C"_s)));
    EXPECT_TRUE(waitUntil(rowShown));
}

TEST(MapScreenView, APanOfTheMapLeavesTheListAlone)
{
    MapScreen view;
    QSignalSpy changed(view.panel->list(), &QAbstractItemModel::dataChanged);
    view.actions->mapTransform(1.2, 300, 40);
    view.actions->mapTransform(1.2, 310, 45);
    MapScene::settle();
    EXPECT_EQ(changed.count(), 0);
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    EXPECT_GE(changed.count(), 1);
}

// A city row stands 10 further in than a country row or header on the leading side, its symbol 8
// from its name as a flag is, in a left-to-right and in a mirrored layout alike.
TEST(MapScreenView, ACityRowIsIndentedOnTheLeadingSideInEitherDirection)
{
    for (const ViewOptions options : {ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = true, .dark = false},
                                      ViewOptions{.arabic = false, .dark = true}, ViewOptions{.arabic = true, .dark = true}}) {
        SCOPED_TRACE(options.suffix().toStdString());
        const bool arabic = options.arabic;
        MapScreen view(options);
        ASSERT_TRUE(view.clickWithin(franceHeader, u"countryHeaderCount"_s));
        // the list lays the city rows out on a later frame
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *row = view.fixture.item(franceParis);
            return row && row->isVisible();
        }));
        QQuickItem *cityRow = view.fixture.item(franceParis);
        QQuickItem *countryRow = view.fixture.item(u"serverRow-list|single|Austria\x1f" "X0"_s);
        ASSERT_TRUE(cityRow && countryRow);
        // distances from the row's leading edge, and the gap from the symbol to the name
        const auto leading = [&](QQuickItem *row, const QString &name) {
            const QQuickItem *item = findItem(row, name);
            const QRectF box = item ? item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height())) : QRectF();
            return arabic ? QPair(row->width() - box.right(), row->width() - box.left())
                          : QPair(box.left(), box.right());
        };
        const auto [symbolStart, symbolEnd] = leading(cityRow, u"serverRowCity"_s);
        const auto [flagStart, flagEnd] = leading(countryRow, u"flagImage"_s);
        EXPECT_EQ(flagStart, 8);
        EXPECT_EQ(symbolStart, 18);
        EXPECT_EQ(leading(cityRow, u"serverRowTitle"_s).first - symbolEnd, 8);
        EXPECT_EQ(leading(countryRow, u"serverRowTitle"_s).first - flagEnd, 8);
        // the country's header as its single row
        QQuickItem *header = view.fixture.item(franceHeader);
        ASSERT_NE(header, nullptr);
        const auto [headerFlagStart, headerFlagEnd] = leading(header, u"flagImage"_s);
        EXPECT_EQ(headerFlagStart, 8);
        EXPECT_EQ(leading(header, u"countryHeaderTitle"_s).first - headerFlagEnd, 8);
        EXPECT_TRUE(view.fixture.save(u"map-list-city-rows"_s));
    }
}

// A section's title stands 8 in from the list's leading edge, the right one when mirrored: the
// locations' title, and the countries' and the cities' titles of a search.
TEST(MapScreenView, SectionTitlesArePaddedOnTheLeadingSideInEitherDirection)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        MapScreen view({.arabic = arabic});
        const auto leadingPadding = [&](const QString &key) {
            QQuickItem *title = view.fixture.item(u"serverListTitle-"_s + key);
            QQuickItem *entry = title ? title->parentItem() : nullptr;
            if (!entry || title->property("text").toString().isEmpty())
                return -1.0;
            const QRectF glyphs = glyphsIn(title, entry);
            return arabic ? entry->width() - glyphs.right() : glyphs.left();
        };
        EXPECT_DOUBLE_EQ(leadingPadding(u"allLocationsTitle"_s), 8);
        EXPECT_TRUE(view.fixture.save(u"map-list-title"_s));

        view.viewModel->dispatchInput(MapViewModel::Input::SearchServers, u"f"_s);
        ASSERT_TRUE(waitUntil([&] {
            return view.fixture.item(u"serverListTitle-searchCountriesTitle"_s)
                && view.fixture.item(u"serverListTitle-searchCitiesTitle"_s);
        }));
        EXPECT_DOUBLE_EQ(leadingPadding(u"searchCountriesTitle"_s), 8);
        EXPECT_DOUBLE_EQ(leadingPadding(u"searchCitiesTitle"_s), 8);
        EXPECT_TRUE(view.fixture.save(u"map-list-search-titles"_s));
    }
}

// A row's background and outline ease in over a quarter second when the row's state changes; the
// pointer's changes show at once.
TEST(MapScreenView, ARowEasesItsStateInAndShowsThePointerAtOnce)
{
    MapScreen view;
    const QString belgium = u"serverRow-list|single|Belgium\x1f" "X1"_s;
    const auto part = [&](const QString &name) { return findItem(view.fixture.item(belgium), name); };
    const auto fillAlpha = [&] { return part(u"serverRowBackground"_s)->property("color").value<QColor>().alphaF(); };
    const auto outlineAlpha = [&] {
        QQuickItem *outline = part(u"serverRowOutline"_s);
        return outline->isVisible() ? outline->property("lineColor").value<QColor>().alphaF() : 0.0;
    };
    ASSERT_NE(part(u"serverRowBackground"_s), nullptr);
    SteppedAnimations animations;

    ASSERT_TRUE(view.fixture.hover(belgium));
    EXPECT_NEAR(fillAlpha(), 0.08, 0.01) << "the pointer's highlight comes at once";
    ASSERT_TRUE(view.fixture.hover(u"searchField"_s));
    EXPECT_FALSE(part(u"serverRowBackground"_s)->isVisible()) << "and goes at once";

    view.publish(VPNConnectionState::connected(view.location(u"X1C"_s)));
    animations.step(125ms);
    EXPECT_NEAR(fillAlpha(), 0.05, 0.015) << "the connection's green half way in";
    EXPECT_NEAR(outlineAlpha(), 0.1, 0.03) << "its outline half way in";
    animations.step(150ms);
    EXPECT_NEAR(fillAlpha(), 0.1, 0.01);
    EXPECT_NEAR(outlineAlpha(), 0.2, 0.01);

    ASSERT_TRUE(view.fixture.hover(belgium));
    EXPECT_NEAR(fillAlpha(), 0.2, 0.01) << "hovered, the connected row brightens at once";
    EXPECT_NEAR(outlineAlpha(), 0.4, 0.01);
}

// The list takes rows scrolled out of view back for the rows that come in: such a row shows the tint
// of its new location at once, never a fade from the one it showed before.
TEST(MapScreenView, ARowTakenBackFromThePoolShowsItsOwnTintAtOnce)
{
    MapScreen view({.size = {900, 420}});
    SteppedAnimations animations;
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    animations.step(300ms);
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_NE(list, nullptr);
    const auto tinted = [&] {
        QStringList rows;
        for (QQuickItem *entry : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            const QQuickItem *background = findItem(entry, u"serverRowBackground"_s);
            if (entry->isVisible() && background && background->isVisible())
                rows << entry->objectName();
        }
        return rows;
    };
    const QStringList connectedOnly = tinted();
    ASSERT_EQ(connectedOnly.size(), 1);
    for (int step = 1; step <= 6; ++step) {
        list->setProperty("contentY", list->property("contentY").toReal() + 60);
        MapScene::settle();
        EXPECT_TRUE(tinted().isEmpty() || tinted() == connectedOnly) << tinted().join(u", "_s).toStdString();
    }
}
