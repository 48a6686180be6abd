#pragma once

#include <QString>

// The menu bar's own literal texts, in a small table of ours in the localization the user's
// languages pick (as the "Localizable" texts beside them); the text itself where it has none.
namespace MenuBarTexts {
QString connectedTo();
QString ipAddress();
QString quit();
} // namespace MenuBarTexts
