#include "app/controls/Fonts.h"

#include <QFontDatabase>
#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "varnhold.fonts")

Fonts *Fonts::create(QQmlEngine *, QJSEngine *engine)
{
    // one instance for the process, shared by every engine, which must never delete it
    static Fonts instance;
    engine->setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

QString Fonts::family()
{
    static const QString loaded = [] {
        QString name;
        for (const char *face : {":/Varnhold/fonts/Inter-Regular.otf", ":/Varnhold/fonts/Inter-Medium.otf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
            if (id < 0)
                qCWarning(lcFonts) << "cannot load the built-in face" << face;
            else
                name = QFontDatabase::applicationFontFamilies(id).value(0, name);
        }
        return name.isEmpty() ? QStringLiteral("Inter") : name;
    }();
    return loaded;
}
