#pragma once

#include "TsTable.h"

// Writes the compiled tables and one typed accessor per key into `directory`/text/.
// Returns the problems met (files that cannot be written).
QStringList writeAccessors(const QString &directory, const QList<TsTable> &tables, const ArgumentKinds &kinds);
