/*
 * Gives the Emirates their full name, matched by either code or by a UAE country text in any case;
 * other countries keep their text.
 */
#include "app/scenes/map/CountryGroup.h"

QString CountryGroup::countryDisplayName() const
{
    static const QString emirates = QStringLiteral("United Arab Emirates");
    if (countryCode == QLatin1String("AE") || countryCode == QLatin1String("UAE") || countryCode == QLatin1String("ARE"))
        return emirates;
    if (country.compare(QLatin1String("UAE"), Qt::CaseInsensitive) == 0)
        return emirates;
    return country;
}
