/*
 * Tests the map panel's small QML pieces on their own. A probe view from the test resources holds
 * a search bar, a country header and a server row, and exposes counters and a "reported" list that
 * record what each piece emits. The fixture shows the probe before each test, clicks and typing go
 * through the ViewFixture, and the assertions read those properties back. A second test loads a
 * probe with a compact row and a detailed row and checks their sizes, spinner and ring in two
 * layouts, saving an image of each.
 */
#include <QFont>
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/controls/AnimatedBorderModifier.h"
#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
class PanelPieces : public testing::Test
{
protected:
    void SetUp() override
    {
        probe = fixture.show(
            fixture.loader().load(u"qrc:/testviews/scenes/map/views/PanelPiecesProbe.qml"_s, ViewProperties()));
        // A null root stops the test here in SetUp, so no test body runs against a missing probe.
        ASSERT_NE(probe, nullptr);
    }
    // A counter the probe lacks reads as an invalid variant and so as 0.
    int number(const char *name) const { return probe->property(name).toInt(); }
    QStringList reported() const { return probe->property("reported").toStringList(); }

    ViewFixture fixture{{.size = {300, 240}}};
    QQuickItem *probe = nullptr;
};
} // namespace

TEST_F(PanelPieces, TheSearchBarReportsEveryChangeAndAClearTwice)
{
    // The probe's starting text must not count as a change, so the list begins empty.
    EXPECT_TRUE(reported().isEmpty());  // the text in place at the start is not a change
    ASSERT_TRUE(fixture.click(u"searchField"_s));
    fixture.type(u"o"_s);
    // One keystroke gives one report, and it holds the field's whole text rather than the typed
    // letter.
    EXPECT_EQ(reported(), QStringList{u"oslo"_s});
    ASSERT_TRUE(fixture.click(u"searchClear"_s));
    // A clear reports the empty text twice, and the clear button then hides.
    EXPECT_EQ(reported(), (QStringList{u"oslo"_s, u""_s, u""_s}));
    EXPECT_FALSE(fixture.item(u"searchClear"_s)->isVisible());

    // the host writing the text is reported too, blanks as they are
    probe->setProperty("text", u"  "_s);
    // Text set by the host is reported exactly, whitespace included, and whitespace alone counts
    // as text, so the clear button shows again.
    EXPECT_EQ(reported().last(), u"  "_s);
    EXPECT_TRUE(fixture.item(u"searchClear"_s)->isVisible());
}

TEST_F(PanelPieces, ADisabledHeaderStillExpandsAndADisabledRowsStarStillToggles)
{
    // None of the three clicks on the disabled header counts as a tap, yet two expands are
    // recorded by the end.
    ASSERT_TRUE(fixture.click(u"countryHeaderTitle"_s));
    EXPECT_EQ(number("headerTaps"), 0);
    ASSERT_TRUE(fixture.click(u"countryHeaderCount"_s));
    ASSERT_TRUE(fixture.click(u"countryHeaderEllipsis"_s));
    EXPECT_EQ(number("expands"), 2);

    // On the disabled row the title click is dropped while the star still toggles once; both
    // pieces draw at half opacity.
    ASSERT_TRUE(fixture.click(u"serverRowTitle"_s));
    EXPECT_EQ(number("rowTaps"), 0);
    ASSERT_TRUE(fixture.click(u"serverRowStar"_s));
    EXPECT_EQ(number("stars"), 1);
    EXPECT_DOUBLE_EQ(fixture.item(u"probeRow"_s)->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(fixture.item(u"probeHeader"_s)->opacity(), 0.5);
}

// The row's sizes by style, and the spinner and the flag's ring that only a row made with the
// loading indicator shows; in both directions and schemes.
TEST(ServerRowStyles, SizeTheRowAndItsMarksAndShowTheSpinnerAndRingOnlyWhenAsked)
{
    // Two passes, the default layout and an Arabic dark one, each with its own fixture and window.
    for (const ViewOptions &options : {ViewOptions{.size = {300, 110}}, ViewOptions{.size = {300, 110}, .arabic = true, .dark = true}}) {
        SCOPED_TRACE(options.suffix().toStdString());
        ViewFixture fixture{options};
        QQuickItem *probe = fixture.show(
            fixture.loader().load(u"qrc:/testviews/scenes/map/views/ServerRowStylesProbe.qml"_s, ViewProperties()));
        ASSERT_NE(probe, nullptr);
        // Returns null when a row has no such child, which the detailed row's checks rely on.
        const auto in = [&](const char *row, const char *name) {
            return fixture.item(QString::fromLatin1(row))->findChild<QQuickItem *>(QString::fromLatin1(name));
        };
        const auto titleSize = [&](const char *row) {
            return in(row, "serverRowTitle")->property("font").value<QFont>().pixelSize();
        };

        // The compact row is taller than the detailed one (48 against 34) while its title font is
        // smaller (13 px against 14 px).
        EXPECT_DOUBLE_EQ(fixture.item(u"compactRow"_s)->implicitHeight(), 48);
        EXPECT_DOUBLE_EQ(fixture.item(u"detailedRow"_s)->implicitHeight(), 34);
        EXPECT_EQ(titleSize("compactRow"), 13);
        EXPECT_EQ(titleSize("detailedRow"), 14);

        // Only the compact row is made with the loading indicator: a half-scale spinner takes the
        // status mark's place and the flag's ring animates.
        QQuickItem *spinner = in("compactRow", "serverRowSpinner");
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_DOUBLE_EQ(spinner->scale(), 0.5);
        EXPECT_FALSE(in("compactRow", "serverRowStatus")->isVisible());
        ASSERT_NE(in("compactRow", "serverRowRing"), nullptr);
        EXPECT_EQ(in("compactRow", "serverRowRing")->property("borderState").toInt(), BorderAnimationState::Animating);

        // The detailed row shows an 8-wide status mark and has no spinner or ring child at all.
        QQuickItem *selection = in("detailedRow", "serverRowStatus");
        EXPECT_TRUE(selection->isVisible());
        EXPECT_DOUBLE_EQ(selection->width(), 8);
        EXPECT_EQ(in("detailedRow", "serverRowSpinner"), nullptr);
        EXPECT_EQ(in("detailedRow", "serverRowRing"), nullptr);
        EXPECT_TRUE(fixture.save(u"server-row-styles"_s));
    }
}
