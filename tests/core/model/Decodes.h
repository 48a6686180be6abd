#pragma once

#include <QByteArray>

#include "core/json/JsonReader.h"

// Whether `body` decodes as reply record T.
template <typename T>
bool decodes(const QByteArray &body)
{
    try {
        decodeBody<T>(body);
        return true;
    } catch (const DecodingError &) {
        return false;
    }
}
