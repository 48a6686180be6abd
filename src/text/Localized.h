#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

// The text of a "Localizable" key in the current language; the key itself when it has none.
QString localizedString(const QString &key);

// The same text with its placeholders filled in one pass, in order.
// Arguments are QString or integer values.
QString localizedString(const QString &key, const QVariantList &arguments);

// Answers every lookup in place of the tables (tests); the plain lookup passes no arguments.
// An empty function restores the tables.
using LocalizedLookup = std::function<QString(const QString &key, const QVariantList &arguments)>;
void setLocalizedLookup(LocalizedLookup lookup);
