#include "text/Localized.h"

QString localizedString(const QString &key)
{
    return key;
}

QString localizedString(const QString &key, const QVariantList &arguments)
{
    Q_UNUSED(arguments)
    return key;
}
