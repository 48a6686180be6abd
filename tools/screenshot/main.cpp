#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include "ScreenshotWindow.h"

Q_IMPORT_QML_PLUGIN(RouterModifierPlugin)

// Renders a QML screen offscreen to PNG for review:
//   varnhold-screenshot [--rtl] [--size 900x640] Screen.qml out.png
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a QML screen to PNG."));
    parser.addHelpOption();
    const QCommandLineOption rightToLeft(QStringLiteral("rtl"), QStringLiteral("Mirror the layout."));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, WxH."), QStringLiteral("size"),
                                  QStringLiteral("900x640"));
    parser.addOption(rightToLeft);
    parser.addOption(size);
    parser.addPositionalArgument(QStringLiteral("screen"), QStringLiteral("QML file whose root is an Item."));
    parser.addPositionalArgument(QStringLiteral("png"), QStringLiteral("Where to save the picture."));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    QTextStream err(stderr);
    const QStringList dimensions = parser.value(size).split(QLatin1Char('x'));
    if (files.size() != 2 || dimensions.size() != 2) {
        err << parser.helpText();
        return 2;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));  // where QML modules of this Qt version live
    QQmlComponent component(&engine, QUrl::fromUserInput(files.at(0), QDir::currentPath(), QUrl::AssumeLocalFile));
    auto *screen = qobject_cast<QQuickItem *>(component.create());
    if (!screen) {
        err << component.errorString();
        return 1;
    }
    ScreenshotWindow window(engine, {dimensions.at(0).toInt(), dimensions.at(1).toInt()});
    window.setRightToLeft(parser.isSet(rightToLeft));
    window.show(screen);
    if (!window.save(files.at(1))) {
        err << "could not render or save " << files.at(1) << '\n';
        return 1;
    }
    return 0;
}
