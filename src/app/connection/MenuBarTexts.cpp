/*
 * Looks up each menu bar text in a static table per localization, keyed by its English text. The
 * localization is chosen on every call from the preferred languages, so a language change applies
 * from the next call. A localization or text missing from the table gives back the English text
 * unchanged.
 */
#include "app/connection/MenuBarTexts.h"

#include <QHash>

#include "text/PreferredLanguages.h"
#include "text/TextBundle.h"

namespace {
QString translated(const QString &text)
{
    static const QHash<QString, QHash<QString, QString>> table{
        {QStringLiteral("ar"),
         {{QStringLiteral("Connected to"), QStringLiteral("متصل بـ")},
          {QStringLiteral("IP address:"), QStringLiteral("عنوان IP:")},
          {QStringLiteral("Quit"), QStringLiteral("إنهاء")}}},
    };
    const QString localization =
        TextBundle::resources().preferredLocalization(PreferredLanguages::instance().languages());
    return table.value(localization).value(text, text);
}
} // namespace

QString MenuBarTexts::connectedTo()
{
    return translated(QStringLiteral("Connected to"));
}

QString MenuBarTexts::ipAddress()
{
    return translated(QStringLiteral("IP address:"));
}

QString MenuBarTexts::quit()
{
    return translated(QStringLiteral("Quit"));
}
