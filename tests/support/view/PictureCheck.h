#pragma once

#include <QStringList>

class QQuickWindow;

// Pictures of the window decoded larger than they are shown: an image's source size is in points,
// and Qt multiplies it by the screen's pixel ratio itself, so a size given in device pixels decodes
// the picture twice over on every screen and keeps it so. Each finding names the item and both sizes.
QStringList oversizedPictures(QQuickWindow &window);
