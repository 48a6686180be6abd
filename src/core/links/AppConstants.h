#pragma once

#include <QString>
#include <QStringList>

// Constants of the core library that no single service owns.
struct AppConstants
{
    struct Common
    {
        static inline const QString appName = QStringLiteral("Varnhold");
        static inline const QString apple = QStringLiteral("apple");
        static inline const QString exampleEmail = QStringLiteral("name@example.com");
    };

    struct Path
    {
        // API paths whose requests carry the bearer token; compare by exact, case-sensitive equality.
        static const QStringList &protectedPaths();
    };
};
