/*
 * Tests splitting a version string into whole-number components and comparing a running version
 * against a latest one.
 */
#include <gtest/gtest.h>

#include "core/update/VersionComparison.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(VersionComparisonTest, ComponentsDropWhatIsNotAWholeNumber)
{
    using VersionComparison::versionComponents;
    // Empty pieces between, before or after the dots are dropped.
    EXPECT_EQ(versionComponents(QStringLiteral("1..2")), (QList<qint64>{1, 2}));
    EXPECT_EQ(versionComponents(QStringLiteral(".1.2.")), (QList<qint64>{1, 2}));
    // A piece with extra characters, such as 3-beta or " 2", is dropped whole, while a leading
    // sign is kept, so +1.-2 gives 1 and -2.
    EXPECT_EQ(versionComponents(QStringLiteral("1.2.3-beta")), (QList<qint64>{1, 2}));
    EXPECT_EQ(versionComponents(QStringLiteral("+1.-2")), (QList<qint64>{1, -2}));
    EXPECT_EQ(versionComponents(QStringLiteral("1. 2")), (QList<qint64>{1}));
    EXPECT_TRUE(versionComponents(QStringLiteral("beta")).isEmpty());
}

TEST(VersionComparisonTest, RunningOlderThanLatest)
{
    struct Case
    {
        const char *running;
        const char *latest;
        bool older;
    };
    // Trailing zeros don't make a version newer, 1.9.9 is older than 2, and whenever either side
    // has no components the result is false.
    const Case cases[] = {
        {"1.2", "1.10", true},     {"1.0", "1.0.0", false},  {"1.0.0", "1.0.1", true},
        {"2.0.1", "2.0.1b", false}, {"1.0", "beta", false},  {"beta", "2.0", false},
        {"2.0", "1.9.9", false},    {"1.9.9", "2", true},    {"", "1.0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.running) + " < " + c.latest);
        EXPECT_EQ(VersionComparison::isVersionLessThan(QString::fromUtf8(c.running), QString::fromUtf8(c.latest)),
                  c.older);
    }
}

} // namespace
