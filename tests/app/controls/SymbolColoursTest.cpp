#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "app/controls/Symbols.h"
#include "resources/assets/AssetNames.h"
#include "resources/assets/Palette.h"

namespace {
// The symbol as the tab bar draws it: tinted with the appearance's text colour over the
// appearance's background, 10 pixels to the point.
QImage drawn(const QString &name, bool dark)
{
    Palette palette;
    palette.setDark(dark);
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(palette.color(AssetNames::appBaseBg()));
    QSvgRenderer renderer(Symbols::tinted(name, palette.color(AssetNames::primaryText())));
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

class GlobeSymbol : public testing::TestWithParam<bool>
{};

// The continents stand apart from the disc in either appearance, not a blank disc in the dark.
TEST_P(GlobeSymbol, ShowsItsContinentsAgainstTheDisc)
{
    const QImage image = drawn(QStringLiteral("globe.americas.fill"), GetParam());
    const QColor disc = image.pixelColor(195, 60);       // ocean, top right
    const QColor americas = image.pixelColor(70, 120);   // the western landmass
    const QColor eastern = image.pixelColor(150, 110);   // the eastern landmass
    EXPECT_GT(distance(disc, americas), 200);
    EXPECT_GT(distance(disc, eastern), 200);
}

INSTANTIATE_TEST_SUITE_P(Symbols, GlobeSymbol, testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "dark" : "light"); });
} // namespace
