#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/MapTooltipWindow.h"
#include "app/screen/ScreenWindow.h"
#include "tests/app/scenes/map/canvas/MapAreaFixture.h"

using namespace std::chrono_literals;

namespace {

struct ShotCase
{
    const char *name;
    double scale;
    bool arabic;
    bool dark = false;
};

class MapAreaShot : public testing::TestWithParam<ShotCase>
{};

// The map area around Warsaw with a marker of each kind and Warsaw's tool tip, as the user sees it
// (the tool tip is its own window, laid over the grab where it stands). The map bitmap must put
// Warsaw on land: the marker's core is drawn at its centre and land lies beside it.
TEST_P(MapAreaShot, ShowsEveryKindOfMarkerOnLand)
{
    const ShotCase &shot = GetParam();
    MapArea area({.size = {1000, 700}, .arabic = shot.arabic, .dark = shot.dark});
    const QList<MapAnnotation> markers{
        makeMarker({"Warsaw", "Poland", "PL-WAW", 52.2297, 21.0122}),
        makeMarker({"Berlin", "Germany", "DE-BER", 52.52, 13.405, true}),
        makeMarker({"Vienna", "Austria", "AT-VIE", 48.2082, 16.3738, false, false, true}),
        makeMarker({"Vilnius", "Lithuania", "LT-VNO", 54.6872, 25.2797, false, true}),
        makeMarker({"Kyiv", "Ukraine", "UA-KYI", 50.4501, 30.5234})};
    const QPointF warsawPixel(4032.72, 2120.82);
    area.setCamera(shot.scale, -(warsawPixel.x() - 4002) * shot.scale, (warsawPixel.y() - 2497) * shot.scale);
    area.setMarkers(markers);
    area.settle();

    const QPointF warsaw = area.windowPointOf(markers[0]);
    area.hover(warsaw);
    area.clock.advance(300ms);
    area.settle();
    area.clock.advance(250ms);
    MapTooltipWindow *tooltip = area.canvas->tooltipWindow();
    ASSERT_NE(tooltip, nullptr);

    QImage image = ScreenWindow::grab(area.fixture.window());
    ASSERT_FALSE(image.isNull());
    image = image.convertToFormat(QImage::Format_ARGB32);
    // the marker's opaque core at its centre, land (the map's white) just west of it
    const QPoint centre = warsaw.toPoint();
    const QColor core = image.pixelColor(centre);
    EXPECT_LT(core.red(), 60) << "no marker at Warsaw";
    EXPECT_GT(core.blue(), 200) << "no marker at Warsaw";
    const QColor beside = image.pixelColor(centre - QPoint(14, 0));
    EXPECT_EQ(beside, QColor(Qt::white)) << "Warsaw is not on land: " << beside.name().toStdString();

    const QString folder = qEnvironmentVariable("VARNHOLD_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QPainter painter(&image);
    painter.translate(area.fixture.window().mapFromGlobal(tooltip->geometry().topLeft()));
    tooltip->render(painter);
    painter.end();
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(
        QStringLiteral("map-area-%1-%2.png").arg(QString::fromUtf8(shot.name), area.fixture.options().suffix()))));
}

INSTANTIATE_TEST_SUITE_P(MapArea, MapAreaShot, testing::Values(
    ShotCase{"scale050", 0.5, false},
    ShotCase{"scale200", 2.0, false},
    ShotCase{"scale050Arabic", 0.5, true},
    ShotCase{"scale200Arabic", 2.0, true},
    ShotCase{"scale050", 0.5, false, true},
    ShotCase{"scale200Arabic", 2.0, true, true}),
    [](const auto &info) { return std::string(info.param.name) + (info.param.dark ? "Dark" : ""); });

}  // namespace
