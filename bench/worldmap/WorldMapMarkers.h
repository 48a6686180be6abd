#pragma once

#include <QList>
#include <QRectF>

#include "app/scenes/map/MapAnnotation.h"

// `count` markers at random coordinates whose pixels fall inside `pixels` of the bitmap; the first
// three are connecting, paused and connected, the rest ordinary.
QList<MapAnnotation> markersWithin(const QRectF &pixels, int count);
