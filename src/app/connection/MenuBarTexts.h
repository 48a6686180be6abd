#pragma once

#include <QString>

// The literal texts of the status lines and of the menu bar, in a small table of ours in the
// localization the user's languages pick (as the "Localizable" texts beside them); the text
// itself where it has none.
namespace MenuBarTexts {
QString connectedTo();
QString ipAddress();
QString quit();
} // namespace MenuBarTexts
