/*
 * Exercises the server picker popover on a QML host page. PickerView bundles a ManualClock, a
 * ServerPickerModel and the ViewFixture that shows them. The model receives an eight-country
 * catalogue and a write callback. The callback records each selection and feeds it back with
 * setSelection, so the trigger text follows the choice. The clock moves only on advance, so tests
 * can observe the cooling-down phase after a close and then end it with 300 ms. PickerPopover
 * checks behaviour at one size, and PickerLooks saves pictures of each list state under four
 * language and appearance options.
 */
#include <QQuickItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/scenes/settings/picker/ServerPickerModel.h"
#include "tests/app/scenes/settings/picker/PickerGroups.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Some countries have several cities and others have one. Japan's single city shows as a single
// row, while countries with several cities can unfold.
QList<ServerDropdownGroup> catalogue()
{
    return pickerGroups({
        {"Germany", "DE", {{"Berlin", "de-ber"}, {"Frankfurt", "de-fra"}, {"Munich", "de-muc"}}},
        {"Japan", "JP", {{"Tokyo", "jp-tyo"}}},
        {"United Arab Emirates", "AE", {{"Dubai", "ae-dxb"}, {"Abu Dhabi", "ae-auh"}}},
        {"United States", "US", {{"New York", "us-nyc"}, {"Los Angeles", "us-lax"}, {"Miami", "us-mia"}}},
        {"Netherlands", "NL", {{"Amsterdam", "nl-ams"}}},
        {"Canada", "CA", {{"Toronto", "ca-yyz"}, {"Montreal", "ca-yul"}}},
        {"Brazil", "BR", {{"São Paulo", "br-gru"}}},
        {"Singapore", "SG", {{"Singapore", "sg-sin"}}},
    });
}

// The picker on a page, as a user drives it; its clock moves only when the test says so.
class PickerView
{
public:
    explicit PickerView(ViewOptions options) : fixture(options)
    {
        picker.setServerGroups(catalogue());
        // host stays null if loading or showing fails, and both test classes assert it is set
        // before use.
        host = fixture.show(fixture.loader().load(u"qrc:/testviews/scenes/settings/picker/views/PickerHost.qml"_s,
                                                  ViewProperties().with(u"picker"_s, &picker)));
    }

    QRectF sceneRect(const QString &name) const
    {
        QQuickItem *item = fixture.item(name);
        // A missing item gives an empty rectangle instead of dereferencing null.
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    bool shown() const
    {
        QQuickItem *list = fixture.item(u"pickerList"_s);
        return list && list->isVisible();
    }
    // Opens the popover by its trigger and waits for the list's first rows.
    bool open()
    {
        // A successful click does not mean rows exist yet, so open returns true only once the
        // fastest row appears, and false if the wait times out.
        return fixture.click(u"pickerTrigger"_s) && waitUntil([&] { return fixture.item(u"pickerHover_fastest"_s); });
    }
    // Pumps until the popover's close report reached the model.
    bool settledClosed() { return waitUntil([&] { return !shown() && !picker.state().isExpanded; }); }

    // Declared before picker because the model is constructed from it, and members initialise in
    // declaration order.
    ManualClock clock;
    QList<ServerDropdownSelection> written;
    // Besides recording, the callback applies each selection back to the model, which is what
    // makes the trigger text show New York after a choice.
    ServerPickerModel picker{clock, [this](const ServerDropdownSelection &selection) {
                                 written.append(selection);
                                 picker.setSelection(selection);
                             }};
    // Declared after picker, so the fixture and its QML are destroyed before the model they
    // reference.
    ViewFixture fixture;
    QQuickItem *host = nullptr;
};

class PickerPopover : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(view.host, nullptr); }

    PickerView view{{.size = {700, 520}}};
    // A reference into view, which is declared first, so it binds to an already constructed
    // member.
    ViewFixture &fixture = view.fixture;
};

} // namespace

TEST_F(PickerPopover, OpensUnderTheTriggerShowingItsWholeContent)
{
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(view.shown());
    const QRectF trigger = view.sceneRect(u"pickerTrigger"_s);
    QQuickItem *list = fixture.item(u"pickerList"_s);
    QQuickItem *card = list->parentItem();
    const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    EXPECT_EQ(box.size(), QSizeF(250, 368));
    EXPECT_EQ(box.top(), trigger.bottom());
    EXPECT_NEAR(box.center().x(), trigger.center().x(), 0.5);
    EXPECT_EQ(fixture.item(u"pickerChevron"_s)->rotation(), 180);
    EXPECT_TRUE(waitUntil([&] { return list->property("boundsBehavior").toInt() == 0; }))  // stops at its bounds
        << list->property("boundsBehavior").toInt();
}

TEST_F(PickerPopover, APressOutsideClosesItAndTheTriggerIsIgnoredUntilTheCooldownEnds)
{
    ASSERT_TRUE(view.open());
    // (650, 480) lies inside the 700 by 520 window, and the test uses it as a point away from the
    // popover.
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(650, 480));
    ASSERT_TRUE(view.settledClosed());
    EXPECT_EQ(view.picker.phase(), ServerPickerModel::Phase::CoolingDown);
    // While cooling down, the trigger click is ignored and the list stays hidden. Advancing the
    // manual clock by 300 ms ends the cooldown.
    ASSERT_TRUE(fixture.click(u"pickerTrigger"_s));
    EXPECT_FALSE(view.shown());
    view.clock.advance(300ms);
    ASSERT_TRUE(fixture.click(u"pickerTrigger"_s));
    EXPECT_TRUE(view.shown());
}

TEST_F(PickerPopover, AClickOnTheOpenTriggerClosesItWithoutOpeningItAgain)
{
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(view.shown());
    ASSERT_TRUE(fixture.click(u"pickerTrigger"_s));
    ASSERT_TRUE(view.settledClosed());
    // One more pump lets any reopen the click might have queued take effect before the hidden
    // check.
    pumpEvents();
    EXPECT_FALSE(view.shown());
    EXPECT_EQ(view.picker.phase(), ServerPickerModel::Phase::CoolingDown);
    EXPECT_EQ(fixture.item(u"pickerChevron"_s)->rotation(), 0);
}

TEST_F(PickerPopover, ReopensWithAFreshListAtItsTopAndAnEmptyField)
{
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(fixture.click(u"pickerSearch"_s));
    fixture.type(u"a"_s);
    ASSERT_TRUE(fixture.wheel(u"pickerList"_s, QPoint(0, -600)));
    QQuickItem *list = fixture.item(u"pickerList"_s);
    // A wheel delta of -600 scrolls the list down. The wait makes sure contentY actually moved, so
    // the reopen check has something to reset.
    ASSERT_TRUE(waitUntil([&] { return list->property("contentY").toReal() > 0; }));
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(650, 480));
    ASSERT_TRUE(view.settledClosed());
    view.clock.advance(300ms);

    ASSERT_TRUE(view.open());
    list = fixture.item(u"pickerList"_s);
    EXPECT_EQ(list->property("contentY").toReal(), -6);  // its top margin shown
    EXPECT_EQ(fixture.item(u"pickerSearch"_s)->property("text").toString(), QString());
    // With the field empty again, Germany's country row is listed once more.
    EXPECT_TRUE(fixture.item(u"pickerHover_country_DE"_s));
}

TEST_F(PickerPopover, RowsUnfoldLightUpAndChooseByTheirParts)
{
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(fixture.click(u"pickerUnfold_DE"_s));
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pickerHover_server_de-fra"_s); }));
    ASSERT_TRUE(fixture.hover(u"pickerHover_server_de-fra"_s));
    EXPECT_EQ(view.picker.state().hoveredItem, u"server_de-fra"_s);
    ASSERT_TRUE(fixture.hover(u"pickerHover_fastest"_s));
    EXPECT_EQ(view.picker.state().hoveredItem, u"fastest"_s);
    ASSERT_TRUE(fixture.click(u"pickerCount_DE"_s));  // folds it again
    EXPECT_TRUE(waitUntil([&] { return !fixture.item(u"pickerHover_server_de-fra"_s); }));

    // Clicking a country's name chooses its first city, so the US gives us-nyc as a server
    // selection and the popover closes.
    ASSERT_TRUE(fixture.click(u"pickerName_US"_s));
    EXPECT_EQ(view.written, QList<ServerDropdownSelection>({ServerDropdownSelection::server(u"us-nyc"_s)}));
    ASSERT_TRUE(view.settledClosed());
    EXPECT_EQ(fixture.item(u"pickerTriggerText"_s)->property("text").toString(), u"New York"_s);
}

TEST_F(PickerPopover, TypingNarrowsTheListAtOnce)
{
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(fixture.click(u"pickerSearch"_s));
    fixture.type(u"tokyo"_s);
    // Both checks run with no clock advance, so the search text and the filtered rows update
    // immediately. Tokyo shows as a single row, and Germany, which does not match, drops out.
    EXPECT_EQ(view.picker.state().searchText, u"tokyo"_s);
    EXPECT_TRUE(fixture.item(u"pickerHover_single_jp-tyo"_s));
    EXPECT_EQ(fixture.item(u"pickerHover_country_DE"_s), nullptr);
}

namespace {
class PickerLooks : public testing::TestWithParam<ViewOptions>
{
};
} // namespace

TEST_P(PickerLooks, ShowsEveryListState)
{
    PickerView view(GetParam());
    ASSERT_NE(view.host, nullptr);
    ViewFixture &fixture = view.fixture;
    // Tokyo is preselected, so the pictures include a chosen row.
    view.picker.setSelection(ServerDropdownSelection::server(u"jp-tyo"_s));
    QTest::mouseMove(&fixture.window(), QPoint(500, 460));  // the pointer away from the list
    ASSERT_TRUE(view.open());
    QTest::mouseMove(&fixture.window(), QPoint(500, 460));
    // The pointer is moved off the list again once it is open, and no row may report a hover.
    EXPECT_EQ(view.picker.state().hoveredItem, QString());
    EXPECT_TRUE(fixture.save(u"picker-all-countries"_s));
    ASSERT_TRUE(fixture.click(u"pickerUnfold_DE"_s));
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pickerHover_server_de-fra"_s); }));
    ASSERT_TRUE(fixture.hover(u"pickerHover_server_de-fra"_s));
    EXPECT_TRUE(fixture.save(u"picker-unfolded"_s));
    ASSERT_TRUE(fixture.click(u"pickerUnfold_DE"_s));  // folded again, so both sections show
    ASSERT_TRUE(fixture.click(u"pickerSearch"_s));
    fixture.type(u"an"_s);
    EXPECT_TRUE(fixture.save(u"picker-both-sections"_s));
    // Typing appends to the field, so it now reads anzzz, which matches nothing.
    fixture.type(u"zzz"_s);
    EXPECT_TRUE(fixture.save(u"picker-no-results"_s));
}

// The same four language and appearance combinations as the settings view, at 520 by 480, named by
// the same suffix rule.
INSTANTIATE_TEST_SUITE_P(Picker, PickerLooks,
                         testing::Values(ViewOptions{.size = {520, 480}}, ViewOptions{.size = {520, 480}, .arabic = true},
                                         ViewOptions{.size = {520, 480}, .dark = true},
                                         ViewOptions{.size = {520, 480}, .arabic = true, .dark = true}),
                         [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
