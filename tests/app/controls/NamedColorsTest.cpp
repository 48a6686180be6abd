/*
 * Feeds colorFromHex a table of strings and checks the RGB colour it returns. Each case names its
 * expected red, green and blue values. Alpha is always expected to be 255 and the colour spec to
 * be RGB. A separate test checks that appBg follows the application palette between light and
 * dark.
 */
#include <gtest/gtest.h>

#include "app/controls/NamedColors.h"
#include "resources/assets/Palette.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

namespace {
struct HexCase
{
    const char *name;
    QString text;
    QRgb expected;
};

class HexColor : public testing::TestWithParam<HexCase>
{};
} // namespace

TEST_P(HexColor, ReadsTheTextAsTheScreensWriteIt)
{
    const QColor color = colorFromHex(GetParam().text);
    // Only the red, green and blue of the expected value are compared, with alpha forced to 255,
    // so every result must be opaque.
    EXPECT_EQ(color.rgba(), qRgba(qRed(GetParam().expected), qGreen(GetParam().expected), qBlue(GetParam().expected), 255))
        << color.name().toStdString();
    EXPECT_EQ(color.spec(), QColor::Rgb);
}

INSTANTIATE_TEST_SUITE_P(NamedColors, HexColor, testing::Values(
    HexCase{"hash", u"#1A2B3C"_s, qRgb(26, 43, 60)},
    HexCase{"lowerWithoutHash", u"1a2b3c"_s, qRgb(26, 43, 60)},
    HexCase{"blanksAround", u" \t#1A2B3C\n "_s, qRgb(26, 43, 60)},
    HexCase{"blankAfterHash", u"# 1A2B3C"_s, qRgb(26, 43, 60)},
    HexCase{"zeroX", u"0x1a2b3c"_s, qRgb(26, 43, 60)},
    HexCase{"hashZeroX", u"#0X1A2B3C"_s, qRgb(26, 43, 60)},
    HexCase{"threeDigitsAreNotExpanded", u"#FFF"_s, qRgb(0, 15, 255)},
    HexCase{"eightDigitsKeepTheLastSix", u"#80FF8000"_s, qRgb(255, 128, 0)},
    HexCase{"sixteenDigits", u"FFFFFFFFFF102030"_s, qRgb(16, 32, 48)},
    HexCase{"overflowSaturatesToWhite", u"#10000000000000000"_s, qRgb(255, 255, 255)},
    HexCase{"stopsAtJunk", u"#1A2B3CZZ99"_s, qRgb(26, 43, 60)},
    HexCase{"junkAfterTwoDigits", u"12G4"_s, qRgb(0, 0, 18)},
    HexCase{"twoHashes", u"##FFFFFF"_s, qRgb(0, 0, 0)},
    HexCase{"empty", QString(), qRgb(0, 0, 0)},
    HexCase{"sign", u"-FF"_s, qRgb(0, 0, 0)},
    HexCase{"notHex", u"red"_s, qRgb(0, 0, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NamedColors, AppBgFollowsTheAppearance)
{
    Palette &palette = Palette::application();
    palette.setDark(false);
    const QColor light = appBg();
    EXPECT_EQ(light, palette.color(u"app_base_bg"_s));
    palette.setDark(true);
    EXPECT_NE(appBg(), light);
    EXPECT_EQ(appBg(), palette.color(u"app_base_bg"_s));
    // The palette is the application-wide one, so it is set back to light for the tests that
    // follow.
    palette.setDark(false);
}
