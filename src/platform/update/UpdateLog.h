#pragma once

#include <QLoggingCategory>

// The updater's console lines, from the feed to the installer.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
