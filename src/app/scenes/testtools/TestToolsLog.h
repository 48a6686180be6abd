#pragma once

#include <QLoggingCategory>

// The test-user tools' console: their report lines, verbatim.
Q_DECLARE_LOGGING_CATEGORY(lcTestTools)
