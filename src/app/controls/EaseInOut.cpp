#include "app/controls/EaseInOut.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>

// One cubic Bézier from (0,0) to (1,1) with control points (0.42,0) and (0.58,1), built once; it
// is symmetric, so 0.5 maps to 0.5.
double easeInOut(double progress)
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}
