#pragma once

#include <QStringList>

#include "text/PreferredLanguages.h"

// Sets the user's preference order for one test and puts the previous one back.
class PreferredLanguagesScope
{
public:
    explicit PreferredLanguagesScope(const QStringList &languages) : m_saved(PreferredLanguages::instance().languages())
    {
        PreferredLanguages::instance().setLanguages(languages);
    }
    ~PreferredLanguagesScope() { PreferredLanguages::instance().setLanguages(m_saved); }
    PreferredLanguagesScope(const PreferredLanguagesScope &) = delete;
    PreferredLanguagesScope &operator=(const PreferredLanguagesScope &) = delete;

private:
    QStringList m_saved;
};
