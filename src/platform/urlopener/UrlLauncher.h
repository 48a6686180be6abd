#pragma once

#include <QString>

class QUrl;

// The program that opens `url` on this desktop, looked for in the order Qt's generic Unix desktop
// uses: xdg-open; for a web page DEFAULT_BROWSER, else BROWSER; then a browser by its name. Empty
// when the machine has none.
QString urlLauncher(const QUrl &url);
