#pragma once

#include <QUuid>

class JsonReader;

// A UUID member in its textual form (the all-zero one included); anything else fails with a
// DecodingError naming it.
QUuid readUuid(const JsonReader &reader, const char *key);
