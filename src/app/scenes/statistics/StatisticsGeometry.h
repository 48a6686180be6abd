#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The statistics tab's fixed measures, in points.
namespace StatisticsMetrics {
inline constexpr double compactLayoutThreshold = 700;
inline constexpr double barColumnHeight = 112;
inline constexpr int barColumnCount = 7;
inline constexpr double minBarColumnWidth = 20;
inline constexpr double maxBarColumnWidth = 20;
inline constexpr double minLabelToColumnSpacing = 10;
inline constexpr double maxLabelToColumnSpacing = 50;
inline constexpr double chartRightPadding = 16;
inline constexpr double hourAxisWidth = 24;
inline constexpr double minSlotWidth = 18;
inline constexpr double minGap = 6;
inline constexpr double barShareOfSlot = 0.38;
inline constexpr double statisticsIconContainerSize = 36;
inline constexpr double statisticsIconFillRatio = 19.0 / 36.0;
} // namespace StatisticsMetrics

// Where the chart puts its slots: each slot holds one day's bar and label, centred.
struct ChartLayoutMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(chartLayoutMetrics)
    Q_PROPERTY(double slotWidth MEMBER slotWidth)
    Q_PROPERTY(double barWidth MEMBER barWidth)
    Q_PROPERTY(double labelToColumnSpacing MEMBER labelToColumnSpacing)
public:
    double slotWidth = StatisticsMetrics::minSlotWidth;
    double barWidth = StatisticsMetrics::minBarColumnWidth;
    double labelToColumnSpacing = StatisticsMetrics::minGap;

    bool operator==(const ChartLayoutMetrics &) const = default;
};

// Both card blocks go side by side only above the threshold; 0 (not yet measured) is compact.
bool isWideStatisticsLayout(double availableWidth);
// Short day names at the threshold and below.
bool useShortDayNames(double availableWidth);
// The gap after the hour axis grows with the content width between 800 and 1400.
double currentLabelToColumnSpacing(double availableWidth);
// The chart of inner width `chartWidth` on content `availableWidth`: with room enough the row fills
// the chart exactly; narrower charts keep the smallest slots and gap and overflow.
ChartLayoutMetrics chartLayout(double chartWidth, double availableWidth);
// The filled height of a column for `hours`: a day's share of the column, within 0 and the column.
double barFill(double hours, double columnHeight = StatisticsMetrics::barColumnHeight);
// A symbol fills 19/36 of its tile; two wide drawings one point less.
int statisticsIconPointSize(const QString &symbol);

// "StatisticsGeometry" in QML: the functions above for the statistics tab's views.
class StatisticsGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static StatisticsGeometry *create(QQmlEngine *, QJSEngine *engine);

    Q_INVOKABLE bool isWide(double availableWidth) const { return isWideStatisticsLayout(availableWidth); }
    Q_INVOKABLE bool shortDayNames(double availableWidth) const { return useShortDayNames(availableWidth); }
    Q_INVOKABLE ChartLayoutMetrics chartLayout(double chartWidth, double availableWidth) const
    {
        return ::chartLayout(chartWidth, availableWidth);
    }
    Q_INVOKABLE double barFill(double hours, double columnHeight) const { return ::barFill(hours, columnHeight); }
    Q_INVOKABLE int iconPointSize(const QString &symbol) const { return statisticsIconPointSize(symbol); }

private:
    StatisticsGeometry() = default;
};
