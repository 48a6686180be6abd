#pragma once

#include <QString>
#include <chrono>

class QQuickWindow;

// Saves what `window` shows to a PNG once its screens have settled, then quits: a review of the
// running application, also without a display.
void saveWindowScreenshotAndQuit(QQuickWindow &window, const QString &path,
                                 std::chrono::milliseconds settle = std::chrono::milliseconds(2000));
