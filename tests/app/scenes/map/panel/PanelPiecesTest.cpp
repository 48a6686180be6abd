#include <QQuickItem>
#include <gtest/gtest.h>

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
        ASSERT_NE(probe, nullptr);
    }
    int number(const char *name) const { return probe->property(name).toInt(); }
    QStringList reported() const { return probe->property("reported").toStringList(); }

    ViewFixture fixture{{.size = {300, 240}}};
    QQuickItem *probe = nullptr;
};
} // namespace

TEST_F(PanelPieces, TheSearchBarReportsEveryChangeAndAClearTwice)
{
    EXPECT_TRUE(reported().isEmpty());  // the text in place at the start is not a change
    ASSERT_TRUE(fixture.click(u"searchField"_s));
    fixture.type(u"o"_s);
    EXPECT_EQ(reported(), QStringList{u"oslo"_s});
    ASSERT_TRUE(fixture.click(u"searchClear"_s));
    EXPECT_EQ(reported(), (QStringList{u"oslo"_s, u""_s, u""_s}));
    EXPECT_FALSE(fixture.item(u"searchClear"_s)->isVisible());

    // the host writing the text is reported too, blanks as they are
    probe->setProperty("text", u"  "_s);
    EXPECT_EQ(reported().last(), u"  "_s);
    EXPECT_TRUE(fixture.item(u"searchClear"_s)->isVisible());
}

TEST_F(PanelPieces, ADisabledHeaderStillExpandsAndADisabledRowsStarStillToggles)
{
    ASSERT_TRUE(fixture.click(u"countryHeaderTitle"_s));
    EXPECT_EQ(number("headerTaps"), 0);
    ASSERT_TRUE(fixture.click(u"countryHeaderCount"_s));
    ASSERT_TRUE(fixture.click(u"countryHeaderEllipsis"_s));
    EXPECT_EQ(number("expands"), 2);

    ASSERT_TRUE(fixture.click(u"serverRowTitle"_s));
    EXPECT_EQ(number("rowTaps"), 0);
    ASSERT_TRUE(fixture.click(u"serverRowStar"_s));
    EXPECT_EQ(number("stars"), 1);
    EXPECT_DOUBLE_EQ(fixture.item(u"probeRow"_s)->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(fixture.item(u"probeHeader"_s)->opacity(), 0.5);
}
