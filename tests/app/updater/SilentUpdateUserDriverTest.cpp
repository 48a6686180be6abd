/*
 * Tests SilentUpdateUserDriver. The driver keeps only the reply from the latest showUpdateFound
 * and answers it once, on triggerInstall or showUpdateInFocus. dismissUpdateInstallation drops the
 * pending reply. Every other prompt is answered at once, and only a not-found result is reported
 * through a hook. reply() builds install replies that append their name to answered, so a test
 * sees which reply ran and how often.
 */
#include <gtest/gtest.h>

#include "app/updater/SilentUpdateUserDriver.h"

namespace {
class SilentUpdateUserDriverTest : public testing::Test
{
protected:
    UpdateUserDriverProtocol::InstallReply reply(const QString &name)
    {
        return [this, name] { answered.append(name); };
    }
    SilentUpdateUserDriver driver;
    QStringList answered;
    const AppcastItem item{.version = QStringLiteral("57"), .displayVersion = QStringLiteral("2.3")};
};

TEST_F(SilentUpdateUserDriverTest, HoldsTheLastFoundReplyAndAnswersItOnce)
{
    QList<AppcastItem> found;
    driver.onUpdateFound = [&](const AppcastItem &item) { found.append(item); };
    // With nothing pending, triggerInstall does nothing and does not fail.
    driver.triggerInstall();  // nothing pending: nothing happens

    driver.showUpdateFound(item, reply(QStringLiteral("first")));
    // The second finding replaces the first reply, but both findings reach the hook.
    driver.showUpdateFound(item, reply(QStringLiteral("second")));
    EXPECT_EQ(found.size(), 2);
    EXPECT_TRUE(answered.isEmpty());

    driver.triggerInstall();
    // The second trigger finds nothing pending, so "second" is answered once and "first" never.
    driver.triggerInstall();
    EXPECT_EQ(answered, QStringList{QStringLiteral("second")});
}

TEST_F(SilentUpdateUserDriverTest, DismissDropsTheReplyAndFocusAnswersIt)
{
    driver.showUpdateFound(item, reply(QStringLiteral("dismissed")));
    driver.dismissUpdateInstallation();
    driver.triggerInstall();
    // After a dismiss, neither a trigger nor a focus answers the dropped reply.
    driver.showUpdateInFocus();
    EXPECT_TRUE(answered.isEmpty());

    driver.showUpdateFound(item, reply(QStringLiteral("focused")));
    driver.showUpdateInFocus();
    EXPECT_EQ(answered, QStringList{QStringLiteral("focused")});
}

TEST_F(SilentUpdateUserDriverTest, AReplyThatLeadsToAnotherFindingKeepsTheNewOne)
{
    // the reply may run a new check that finds again before triggerInstall returns
    driver.showUpdateFound(item, [&] {
        answered.append(QStringLiteral("first"));
        driver.showUpdateFound(item, reply(QStringLiteral("second")));
    });
    // The first trigger runs the first reply, which stores "second", and the next trigger answers
    // it. This holds only if the driver takes the pending reply out before running it; clearing it
    // afterwards would lose "second".
    driver.triggerInstall();
    driver.triggerInstall();
    EXPECT_EQ(answered, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST_F(SilentUpdateUserDriverTest, AnswersEverythingElseAtOnceAndTellsOnlyANotFound)
{
    int notFound = 0;
    int acknowledged = 0;
    driver.onUpdateNotFound = [&] { ++notFound; };
    const auto acknowledge = [&] { ++acknowledged; };

    driver.showUpdateNotFound(QStringLiteral("up to date"), acknowledge);
    EXPECT_EQ(notFound, 1);
    driver.showUpdaterError(QStringLiteral("feed unreachable"), acknowledge);
    EXPECT_EQ(notFound, 1);
    driver.showUpdateInstalled(false, acknowledge);
    // All three acknowledgements run at once, while the updater error does not count as a
    // not-found.
    EXPECT_EQ(acknowledged, 3);

    // A ready-to-install prompt is answered immediately rather than held.
    driver.showReadyToInstall(reply(QStringLiteral("ready")));
    EXPECT_EQ(answered, QStringList{QStringLiteral("ready")});
    // without hooks nothing breaks
    SilentUpdateUserDriver bare;
    // A driver with no onUpdateFound hook still accepts a finding without failing.
    bare.showUpdateFound(item, reply(QStringLiteral("bare")));
    bare.showUpdateNotFound(QStringLiteral("up to date"), acknowledge);
    EXPECT_EQ(acknowledged, 4);
}
} // namespace
