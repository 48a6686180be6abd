/*
 * Tests the report text editor alone inside a harness view that owns its text, in a 400 by 300
 * window. Cases check how the top inset and scroll bar follow the frame height. They also check
 * that the placeholder follows the owner's text and that text flows both ways between owner and
 * editor. Finally, pasted rich text must arrive as plain text, and a megabyte pasted as one token
 * must arrive whole in bounded time.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QQuickItem>
#include <QTest>

#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"

namespace {

using namespace Qt::StringLiterals;

// The editor alone, its text owned by a harness as a form owns it.
class ReportTextEditorTest : public testing::Test
{
protected:
    QQuickItem *showEditor(qreal frameHeight)
    {
        // The harness gets the frame height as a property; tests assert the returned item, so a
        // failed load stops them.
        harness = fixture.load(u"qrc:/testviews/scenes/support/views/EditorHarness.qml"_s, nullptr, nullptr,
                               ViewProperties().with(u"frameHeight"_s, frameHeight));
        return harness;
    }
    // Reads the owner's copy of the text, not the editor's.
    QString ownedText() const { return harness->property("text").toString(); }
    qreal number(const QString &name, const char *property) const
    {
        return fixture.item(name)->property(property).toReal();
    }
    void paste(QMimeData *data)
    {
        // The clipboard takes ownership of the mime data, so callers pass a new object and never
        // delete it; the click on the text field gives it focus for Ctrl+V.
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_TRUE(fixture.click(u"editorText"_s));
        QTest::keyClick(&fixture.window(), Qt::Key_V, Qt::ControlModifier);
    }

    ViewFixture fixture{{.size = {400, 300}}};
    QQuickItem *harness = nullptr;
};

// Expected top inset and scrolling for one frame height.
struct InsetCase
{
    const char *name;
    qreal frameHeight;
    qreal inset;
    bool scrolls;
};
class ReportTextEditorInset : public ReportTextEditorTest, public testing::WithParamInterface<InsetCase>
{
};

TEST_P(ReportTextEditorInset, TheTextAndPlaceholderStartAtTheInsetAndOnlyATallEditorScrolls)
{
    ASSERT_TRUE(showEditor(GetParam().frameHeight));
    EXPECT_EQ(number(u"editor"_s, "height"), GetParam().frameHeight);
    EXPECT_EQ(number(u"editorText"_s, "topPadding"), GetParam().inset);
    EXPECT_EQ(number(u"editorPlaceholder"_s, "y"), GetParam().inset);
    const int asNeeded = 0;  // ScrollBar.AsNeeded; AlwaysOff is 1
    EXPECT_EQ(fixture.item(u"editorScrollBar"_s)->property("policy").toInt() == asNeeded, GetParam().scrolls);
}

// Up to a height of 60 the inset fits (height − 20) / 2 with zero as its floor: 33 gives 6.5, 44
// gives 12, 60 gives 20, 16 gives 0. Above 60 the inset is 12 and the scroll bar shows as needed.
INSTANTIATE_TEST_SUITE_P(Support, ReportTextEditorInset,
                         testing::Values(InsetCase{"below20", 16, 0, false}, InsetCase{"twenty", 20, 0, false},
                                         InsetCase{"oneLine", 33, 6.5, false}, InsetCase{"fortyFour", 44, 12, false},
                                         InsetCase{"sixty", 60, 20, false}, InsetCase{"sixtyOne", 61, 12, true},
                                         InsetCase{"tall", 117, 12, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportTextEditorTest, ThePlaceholderShowsWhileTheOwnersTextIsEmptyAndTheOwnersTextIsShown)
{
    ASSERT_TRUE(showEditor(117));
    EXPECT_TRUE(fixture.item(u"editorPlaceholder"_s)->isVisible());
    // Clicking the placeholder must focus the text field beneath it, or typing would go nowhere.
    ASSERT_TRUE(fixture.click(u"editorPlaceholder"_s));
    EXPECT_TRUE(fixture.item(u"editorText"_s)->hasActiveFocus()) << "a click on the placeholder reaches the text";
    fixture.type(u"ab"_s);
    EXPECT_EQ(ownedText(), u"ab"_s);
    EXPECT_FALSE(fixture.item(u"editorPlaceholder"_s)->isVisible());
    QTest::keyClick(&fixture.window(), Qt::Key_Backspace);
    QTest::keyClick(&fixture.window(), Qt::Key_Backspace);
    // Deleting both characters empties the owner's text and brings the placeholder back.
    EXPECT_EQ(ownedText(), QString());
    EXPECT_TRUE(fixture.item(u"editorPlaceholder"_s)->isVisible());

    // Text set by the owner must reach the editor as well.
    harness->setProperty("text", u"set by the form"_s);
    EXPECT_EQ(fixture.item(u"editorText"_s)->property("text").toString(), u"set by the form"_s);
}

TEST_F(ReportTextEditorTest, PastedStyledTextArrivesAsPlainText)
{
    ASSERT_TRUE(showEditor(117));
    auto *data = new QMimeData;
    // Both HTML and plain forms are offered; only the plain text may land in the owner.
    data->setHtml(u"<b>bold</b> <i>words</i>"_s);
    data->setText(u"bold words"_s);
    paste(data);
    EXPECT_EQ(ownedText(), u"bold words"_s);
}

TEST_F(ReportTextEditorTest, APastedMegabyteOfOneTokenArrivesWholeWithoutMinutesOfLayout)
{
    ASSERT_TRUE(showEditor(117));
    auto *data = new QMimeData;
    // 1 << 20 is 1048576 characters with no space to break at; typing one more afterwards checks
    // that the editor still takes input and that nothing was cut.
    data->setText(QString(1 << 20, u'x'));
    QElapsedTimer timer;
    timer.start();
    paste(data);
    fixture.type(u"y"_s);
    EXPECT_EQ(ownedText().size(), (1 << 20) + 1) << "no length limit";
    // seconds on a busy machine; word wrapping the one long token took minutes
    EXPECT_LT(timer.elapsed(), 60000);
}

} // namespace
