/*
 * Checks that CopyFeedback puts text on the system clipboard and raises a copied mark for two
 * seconds on a manual clock. A second copy during the mark starts its own timer instead of
 * restarting the first. The mark therefore drops two seconds after the first copy, and no timer is
 * left pending at the end.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "app/controls/CopyFeedback.h"
#include "tests/support/ManualClock.h"

using namespace Qt::StringLiterals;

namespace {

TEST(CopyFeedback, EachCopyEndsItsOwnMarkTwoSecondsLaterAndNoneIsCancelled)
{
    ManualClock clock;
    CopyFeedback feedback;
    feedback.setClock(clock);
    QGuiApplication::clipboard()->setText(u"before"_s);

    feedback.copy(u"ada@example.org"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ada@example.org"_s);
    EXPECT_TRUE(feedback.isCopied());
    clock.advance(1500ms);
    feedback.copy(u"ada@example.org"_s);
    EXPECT_TRUE(feedback.isCopied());
    clock.advance(499ms);
    EXPECT_TRUE(feedback.isCopied());
    clock.advance(1ms);  // 2 s after the first copy
    EXPECT_FALSE(feedback.isCopied());
    clock.advance(1500ms);  // the second reset finds it already off
    EXPECT_FALSE(feedback.isCopied());
    // No timer is still pending once both two-second resets have fired.
    EXPECT_EQ(clock.activeTimers(), 0);
}

} // namespace
