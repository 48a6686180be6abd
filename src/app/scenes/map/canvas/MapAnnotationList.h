#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/scenes/map/MapAnnotation.h"

// The markers as one value, so QML hands the canvas the view model's list as it is: shared, never
// converted marker by marker.
struct MapAnnotationList
{
    Q_GADGET
    QML_VALUE_TYPE(mapAnnotationList)
    Q_PROPERTY(int count READ count)
public:
    QList<MapAnnotation> items;

    int count() const { return int(items.size()); }
    bool operator==(const MapAnnotationList &) const = default;
};
