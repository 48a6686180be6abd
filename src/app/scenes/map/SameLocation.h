#pragma once

#include "core/model/ServerObject.h"

// The map screen counts two locations as one when both are present and their city codes are
// equal; no other field takes part.
inline bool isSameLocation(const ServerObjectPtr &a, const ServerObjectPtr &b)
{
    return a && b && a->cityCode() == b->cityCode();
}
