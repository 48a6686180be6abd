/*
 * Finds a symbol's SVG among the resources by name. It gives either the qrc URL or the bytes with
 * each "currentColor" replaced by the tint's #rrggbb. A missing file logs a warning and yields an
 * empty result.
 */
#include "app/controls/Symbols.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSymbols, "varnhold.symbols")

namespace {
QString pathOf(const QString &name)
{
    return QStringLiteral(":/Varnhold/controls/symbols/%1.svg").arg(name);
}
} // namespace

namespace Symbols {

QUrl url(const QString &name)
{
    if (!QFile::exists(pathOf(name))) {
        qCWarning(lcSymbols) << "no drawing of the symbol" << name;
        return {};
    }
    // Prefixing "qrc" to ":/Varnhold/…" gives the "qrc:/Varnhold/…" URL form.
    return QUrl(QStringLiteral("qrc") + pathOf(name));
}

QByteArray tinted(const QString &name, const QColor &tint)
{
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSymbols) << "no drawing of the symbol" << name;
        return {};
    }
    // opacity is the painter's: the drawing takes the colour alone
    return file.readAll().replace("currentColor", tint.name(QColor::HexRgb).toLatin1());
}

} // namespace Symbols
