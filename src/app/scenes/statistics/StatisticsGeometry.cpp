/*
 * Layout arithmetic for the statistics tab, built on the StatisticsMetrics constants: the compact
 * or wide switch, the chart's slot, bar and gap widths, a bar's filled height and the icon point
 * size. StatisticsGeometry::create gives QML the same static instance on every call.
 */
#include "app/scenes/statistics/StatisticsGeometry.h"

#include <algorithm>
#include <cmath>

#include "resources/qml/EngineShared.h"

using namespace StatisticsMetrics;

bool isWideStatisticsLayout(double availableWidth)
{
    // Both tests use the same threshold, so a width exactly at it is compact and uses short day
    // names.
    return availableWidth > compactLayoutThreshold;
}

bool useShortDayNames(double availableWidth)
{
    return availableWidth <= compactLayoutThreshold;
}

double currentLabelToColumnSpacing(double availableWidth)
{
    constexpr double narrow = 800;
    constexpr double wide = 1400;
    if (availableWidth <= narrow)
        return minLabelToColumnSpacing;
    if (availableWidth >= wide)
        return maxLabelToColumnSpacing;
    // Linear between 800 and 1400: at 1100 the spacing is halfway between the minimum and the
    // maximum.
    return minLabelToColumnSpacing
           + (maxLabelToColumnSpacing - minLabelToColumnSpacing) * (availableWidth - narrow) / (wide - narrow);
}

ChartLayoutMetrics chartLayout(double chartWidth, double availableWidth)
{
    const double spacing = currentLabelToColumnSpacing(availableWidth);
    const double minTotal = barColumnCount * minSlotWidth;
    const double room = std::max(0.0, chartWidth - hourAxisWidth - chartRightPadding);
    // The gap takes whatever room is left beyond the minimum slots, at least minGap and at most
    // the spacing. The slots share the rest but never drop below their minimum total, so on a
    // narrow chart they may need more than the room.
    const double gap = std::min(std::max(room - minTotal, minGap), spacing);
    const double slot = std::max(minTotal, room - gap) / barColumnCount;
    // The bar is a share of its slot, held between the minimum and maximum bar widths.
    const double bar = std::min(std::max(barShareOfSlot * slot, minBarColumnWidth), maxBarColumnWidth);

    ChartLayoutMetrics metrics;
    metrics.slotWidth = std::max(slot, minSlotWidth);
    metrics.barWidth = bar;
    metrics.labelToColumnSpacing = std::max(gap, minGap);
    return metrics;
}

double barFill(double hours, double columnHeight)
{
    // a NaN share fills nothing rather than reaching the view
    const double fill = hours / 24.0 * columnHeight;
    // Example: 12 hours in a 100-high column fills 50, 30 hours is clamped to 100, and negative
    // hours fill 0.
    if (!(fill > 0))
        return 0;
    return std::min(fill, columnHeight);
}

int statisticsIconPointSize(const QString &symbol)
{
    double size = statisticsIconContainerSize * statisticsIconFillRatio;
    // These two symbols are drawn one point smaller than the rest.
    if (symbol == QLatin1String("server.rack") || symbol == QLatin1String("externaldrive.badge.timemachine"))
        size -= 1;
    return static_cast<int>(std::lround(size));
}

StatisticsGeometry *StatisticsGeometry::create(QQmlEngine *, QJSEngine *engine)
{
    static StatisticsGeometry instance;
    return sharedWithEngine(instance, engine);
}
