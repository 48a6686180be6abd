#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

#include "text/Localized.h"

// Stands in for the text tables while it lives: a plain key reads "[key]", a formatted one
// "key(arg|arg)", and every lookup is recorded with its arguments.
class FakeLocalized
{
public:
    struct Call
    {
        QString key;
        QVariantList arguments;
    };

    FakeLocalized()
    {
        setLocalizedLookup([this](const QString &key, const QVariantList &arguments) {
            calls.append({key, arguments});
            if (arguments.isEmpty())
                return QLatin1Char('[') + key + QLatin1Char(']');
            QStringList texts;
            for (const QVariant &argument : arguments)
                texts << argument.toString();
            return key + QLatin1Char('(') + texts.join(QLatin1Char('|')) + QLatin1Char(')');
        });
    }
    ~FakeLocalized() { setLocalizedLookup({}); }
    FakeLocalized(const FakeLocalized &) = delete;
    FakeLocalized &operator=(const FakeLocalized &) = delete;

    QList<Call> calls;
};
