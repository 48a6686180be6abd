// Times one frame of the connecting ring around a 40 x 40 flag: the image cleared and the arc
// painted at the clock's current angle, as the scene graph asks for every frame while a
// connection is being made. Median of repeated runs of many frames.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "app/controls/AnimatedBorderModifier.h"
#include "bench/support/BenchTiming.h"

namespace {
constexpr int runs = 21;
constexpr int framesPerRun = 2000;
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    AnimatedBorderModifier ring;
    QQmlParserStatus &creation = ring;  // made as QML makes it
    creation.classBegin();
    ring.setFrameWidth(40);
    ring.setFrameHeight(40);
    ring.setBorderWidth(1);
    ring.setGap(3);
    ring.setBorderState(BorderAnimationState::Animating);
    creation.componentComplete();

    QImage frame(int(ring.width()), int(ring.height()), QImage::Format_ARGB32_Premultiplied);
    QList<double> perFrame;
    for (int run = 0; run < runs; ++run) {
        const double total = millisecondsOf([&] {
            for (int i = 0; i < framesPerRun; ++i) {
                frame.fill(Qt::transparent);
                QPainter painter(&frame);
                ring.paint(&painter);
            }
        });
        perFrame.append(total / framesPerRun);
    }
    std::printf("%dx%d ring image, %d frames per run\n", frame.width(), frame.height(), framesPerRun);
    std::printf("ring frame ms: %.3f (budget 0.05)\n", median(perFrame));
    return 0;
}
