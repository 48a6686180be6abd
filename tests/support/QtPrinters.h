/*
 * These overloads of the gtest PrintTo hook sit in Qt's namespace, where argument-dependent lookup
 * finds them, and they print Qt values in assertion failures as readable text.
 */
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <ostream>

// gtest prints these as text rather than bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &value, std::ostream *out) { *out << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QByteArray &value, std::ostream *out) { *out << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QUrl &value, std::ostream *out) { *out << value.toString().toStdString(); }
// HexArgb keeps the alpha channel, so opaque red prints as #ffff0000.
inline void PrintTo(const QColor &value, std::ostream *out) { *out << value.name(QColor::HexArgb).toStdString(); }
inline void PrintTo(const QVariant &value, std::ostream *out) { *out << value.toString().toStdString(); }
QT_END_NAMESPACE
