#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QUrl>

// Our drawings of the symbols the screens name ("gear", "chevron.right"), one SVG per name in
// controls/symbols/. A drawing paints its tintable parts in currentColor.
namespace Symbols {

// The drawing's resource URL; empty (and a warning) for a name we have no drawing of.
QUrl url(const QString &name);
// The drawing with its tintable parts in `tint`; empty for a name we have no drawing of.
QByteArray tinted(const QString &name, const QColor &tint);

} // namespace Symbols
