#pragma once

#include <QString>
#include <QVariantList>

// The text of a "Localizable" key in the current language; the key itself when it has none.
QString localizedString(const QString &key);

// The same text with its placeholders filled in one pass, in order.
// Arguments are QString or integer values.
QString localizedString(const QString &key, const QVariantList &arguments);
