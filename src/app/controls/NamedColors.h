#pragma once

#include <QColor>
#include <QStringView>

// An opaque sRGB colour from a hexadecimal text, read as the screens' fixed colours are written:
// blanks around the text and after one leading "#" are skipped, an optional 0x taken, and the
// digits read up to the first other character; red, green and blue are the number's lowest three
// bytes. No digit gives black; more digits than 64 bits hold give white. It never fails.
QColor colorFromHex(QStringView text);
// The application's base background ("app_base_bg") in the current appearance.
QColor appBg();
