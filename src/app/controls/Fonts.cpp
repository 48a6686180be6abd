#include "app/controls/Fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>

#include "resources/qml/EngineShared.h"

Q_LOGGING_CATEGORY(lcFonts, "varnhold.fonts")

Fonts *Fonts::create(QQmlEngine *, QJSEngine *engine)
{
    static Fonts instance;
    return sharedWithEngine(instance, engine);
}

namespace {
// The face as the executable holds it: stored uncompressed, its bytes are read where they lie and
// only the pages a text needs come into memory, instead of a copy of the whole file.
QByteArray faceBytes(const QString &path)
{
    const QResource resource(path);
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    return resource.uncompressedData();
}
} // namespace

QString Fonts::family()
{
    static const QString loaded = [] {
        QString name;
        for (const char *face : {":/Varnhold/fonts/Inter-Regular.otf", ":/Varnhold/fonts/Inter-Medium.otf"}) {
            const int id = QFontDatabase::addApplicationFontFromData(faceBytes(QString::fromLatin1(face)));
            if (id < 0)
                qCWarning(lcFonts) << "cannot load the built-in face" << face;
            else
                name = QFontDatabase::applicationFontFamilies(id).value(0, name);
        }
        return name.isEmpty() ? QStringLiteral("Inter") : name;
    }();
    return loaded;
}
