#pragma once

#include <QString>

#include "core/model/TokenRecords.h"

// The two lines both token stores print after a write; long tokens are cut to 20 characters.
QString formatTokenInfo(const TokenDataModel &model);
