/*
 * Checks the layout helpers behind the statistics screen with plain numbers and no view or model.
 * It covers how the seven-day chart splits its width between a fixed 24 before the label gap, the
 * gap, seven slots and 16 after them. It also covers how the gap grows with the available width,
 * how high a bar fills for a day's hours, where the compact and wide layouts part, and which
 * symbols draw a point smaller.
 */
#include <gtest/gtest.h>
#include <limits>

#include "app/scenes/statistics/StatisticsGeometry.h"
#include "tests/support/QtPrinters.h"

namespace {

// One chart width, the available width that picks the gap, and the slot width and gap chartLayout
// must return for them.
struct ChartCase
{
    const char *name;
    double chartWidth;
    double availableWidth;
    double slotWidth;
    double gap;
};

class ChartGeometry : public testing::TestWithParam<ChartCase>
{};

} // namespace

TEST_P(ChartGeometry, PlacesSevenSlotsAfterTheAxis)
{
    const auto &[name, chartWidth, availableWidth, slotWidth, gap] = GetParam();
    const ChartLayoutMetrics metrics = chartLayout(chartWidth, availableWidth);
    EXPECT_NEAR(metrics.slotWidth, slotWidth, 1e-9);
    EXPECT_NEAR(metrics.labelToColumnSpacing, gap, 1e-9);
    EXPECT_EQ(metrics.barWidth, 20);
    // with room for the smallest slots the row fills the chart exactly
    if (chartWidth - 24 - 16 - gap >= 126) {
        // 126 is seven slots at their 18 minimum; for midBand 600 - 24 - 16 - 30 = 530 ≥ 126, so
        // 24 + 30 + 7 × 530/7 + 16 = 600.
        EXPECT_NEAR(24 + metrics.labelToColumnSpacing + 7 * metrics.slotWidth + 16, chartWidth, 1e-9);
    }
}

// With room, the slot is what is left after 24, the gap and 16, split seven ways, as in compact's
// (300 - 40 - 10) / 7 = 250/7. gapShrinks at 174 leaves 174 - 40 - 126 = 8 for the gap, and
// narrowest at 172 leaves the floor of 6. Below that, slot 18 and gap 6 stay put, so overflows,
// noWidth and negativeWidth no longer fit and skip the fill check.
INSTANTIATE_TEST_SUITE_P(Statistics, ChartGeometry, testing::Values(
    ChartCase{"midBand", 600, 1100, 530.0 / 7, 30},
    ChartCase{"compact", 300, 700, 250.0 / 7, 10},
    ChartCase{"wideBand", 1000, 1400, 130, 50},
    ChartCase{"pastTheBand", 1000, 2000, 130, 50},
    ChartCase{"bandStart", 600, 800, 550.0 / 7, 10},
    // too little room: the gap gives way first, down to 6
    ChartCase{"gapShrinks", 24 + 16 + 126 + 8, 1400, 18, 8},
    ChartCase{"narrowest", 172, 700, 18, 6},
    ChartCase{"overflows", 100, 700, 18, 6},
    ChartCase{"noWidth", 0, 0, 18, 6},
    ChartCase{"negativeWidth", -50, 700, 18, 6}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StatisticsGeometry, LabelSpacingGrowsAcrossTheBand)
{
    // The gap is 10 up to 800 and 50 from 1400 on; the values between lie on a line, so 1100,
    // halfway, gives 30, and 1250 gives 40.
    EXPECT_EQ(currentLabelToColumnSpacing(0), 10);
    EXPECT_EQ(currentLabelToColumnSpacing(800), 10);
    EXPECT_EQ(currentLabelToColumnSpacing(1100), 30);
    EXPECT_EQ(currentLabelToColumnSpacing(1250), 40);
    EXPECT_EQ(currentLabelToColumnSpacing(1400), 50);
    EXPECT_EQ(currentLabelToColumnSpacing(5000), 50);
}

TEST(StatisticsGeometry, FillIsTheDaysShareOfTheColumn)
{
    // The fill is hours / 24 of the column, kept within 0 to 24 hours: 12 h is half of the
    // one-argument 112, 6 h of a 200 column is 50, NaN counts as nothing and infinity as a full
    // day.
    EXPECT_EQ(barFill(0), 0);
    EXPECT_EQ(barFill(12), 56);
    EXPECT_EQ(barFill(24), 112);
    EXPECT_EQ(barFill(30), 112);
    EXPECT_EQ(barFill(-3), 0);
    EXPECT_EQ(barFill(6, 200), 50);
    EXPECT_EQ(barFill(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(barFill(std::numeric_limits<double>::infinity()), 112);
}

TEST(StatisticsGeometry, ThresholdSeparatesCompactFromWide)
{
    // Wide starts strictly above 700 while short day names hold up to 700, so 700 itself is
    // compact with short names.
    EXPECT_FALSE(isWideStatisticsLayout(0));
    EXPECT_FALSE(isWideStatisticsLayout(700));
    EXPECT_TRUE(isWideStatisticsLayout(700.5));
    EXPECT_TRUE(useShortDayNames(0));
    EXPECT_TRUE(useShortDayNames(700));
    EXPECT_FALSE(useShortDayNames(701));
}

TEST(StatisticsGeometry, TwoWideSymbolsArePointSmaller)
{
    // Only these two symbols take 18; each of the six others checked takes 19.
    EXPECT_EQ(statisticsIconPointSize(QStringLiteral("server.rack")), 18);
    EXPECT_EQ(statisticsIconPointSize(QStringLiteral("externaldrive.badge.timemachine")), 18);
    for (const char *symbol : {"network", "globe.americas", "shield.lefthalf.filled", "hourglass.circle",
                               "gauge.with.needle", "waveform.circle"})
        EXPECT_EQ(statisticsIconPointSize(QString::fromLatin1(symbol)), 19) << symbol;
}
