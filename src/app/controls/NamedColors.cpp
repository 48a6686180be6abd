/*
 * Parses hexadecimal colour texts and reads the application's base background from the palette.
 */
#include "app/controls/NamedColors.h"

#include <limits>

#include "resources/assets/Palette.h"

namespace {
int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    // Lowercase digits never reach this point, because the text is upper-cased before the loop.
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}
} // namespace

QColor colorFromHex(QStringView text)
{
    const QString upper = text.trimmed().toString().toUpper();
    QStringView rest(upper);
    if (rest.startsWith(u'#'))
        rest = rest.mid(1);
    // Blanks are skipped after the "#" as well as around the text, so "# 1a2b3c" reads like
    // "#1A2B3C".
    while (!rest.isEmpty() && rest.front().isSpace())
        rest = rest.mid(1);
    if (rest.startsWith(u"0X"))
        rest = rest.mid(2);
    constexpr quint64 largest = std::numeric_limits<quint64>::max();
    quint64 number = 0;
    for (const QChar c : rest) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        // past 64 bits the number stays at its largest
        number = number > (largest >> 4) ? largest : (number << 4) | quint64(digit);
    }
    // Example: "#1A2B3C" gives 0x1A2B3C, that is red 0x1A, green 0x2B and blue 0x3C; "FFFF112233"
    // keeps only its lowest three bytes, 0x112233.
    return QColor::fromRgb(int((number >> 16) & 0xFF), int((number >> 8) & 0xFF), int(number & 0xFF));
}

QColor appBg()
{
    return Palette::application().color(AssetNames::appBaseBg());
}
