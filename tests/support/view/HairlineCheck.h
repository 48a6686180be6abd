#pragma once

#include <QStringList>

class QQuickWindow;

// Lines and outlines of the window as drawn: every line thinner than a device pixel (the software
// renderer drops it, or leaves what follows off the grid), and every one-pixel line or outline
// with a side that did not reach the picture. Each finding names the item and the side.
QStringList missingHairlines(QQuickWindow &window);
