#pragma once

#include <QString>

// A download's size in decimal file units, kilobytes and megabytes only: whole KB below 1 MB
// ("Zero KB" for nothing, at least "1 KB" for something), else MB with at most one decimal
// (15728640 gives "15.7 MB"). A negative count counts as 0.
QString formatFileSize(qint64 bytes);
