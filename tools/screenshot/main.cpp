/*
 * Renders one screen offscreen and saves it as a PNG. Parses the options and prints the preview
 * names for --list; otherwise it takes a QML file or a preview name and a target path. The Arabic
 * preference and dark palette are applied before any screen is made, then the screen is shown in a
 * ScreenWindow of the given size and saved. Exits with 0 on success, 1 when the screen cannot be
 * made or saved, and 2 on wrong arguments.
 */
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTextStream>

#include "app/screen/QmlModules.h"
#include "app/screen/ScreenLoader.h"
#include "tools/screenshot/previews/ScreenPreviews.h"
#include "app/screen/ScreenWindow.h"
#include "resources/assets/Palette.h"
#include "text/PreferredLanguages.h"

// Renders a screen offscreen to PNG for review, through the application's own loader:
//   varnhold-screenshot [--arabic] [--dark] [--size 900x640] <preview name | view.qml> out.png
// A preview is a screen of the application with its view model in a named state (--list);
// a QML file is shown as it is.
int main(int argc, char *argv[])
{
    // The platform is read when QGuiApplication is constructed, so this must come first; a value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a screen to PNG."));
    parser.addHelpOption();
    const QCommandLineOption arabic(QStringLiteral("arabic"), QStringLiteral("Arabic texts, mirrored."));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("The dark appearance."));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("List the previews."));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, WxH."), QStringLiteral("size"),
                                  QStringLiteral("900x640"));
    parser.addOptions({arabic, dark, list, size});
    parser.addPositionalArgument(QStringLiteral("screen"), QStringLiteral("A preview name or a QML file."));
    parser.addPositionalArgument(QStringLiteral("png"), QStringLiteral("Where to save the picture."));
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.isSet(list)) {
        for (const QString &name : ScreenPreviews::all().names())
            out << name << '\n';
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    // The default 900x640 splits into 900 and 640; a value without exactly one x fails the check
    // below.
    const QStringList dimensions = parser.value(size).split(QLatin1Char('x'));
    if (arguments.size() != 2 || dimensions.size() != 2) {
        err << parser.helpText();
        return 2;
    }
    // Set before the engine and screen exist, so texts bound while loading already resolve in
    // Arabic.
    if (parser.isSet(arabic))
        PreferredLanguages::instance().setLanguages({QStringLiteral("ar")});
    // Set either way, so without --dark the light palette is chosen explicitly.
    Palette::application().setDark(parser.isSet(dark));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));  // where QML modules of this Qt version live
    ScreenLoader loader(engine);
    const QString &screenName = arguments.at(0);
    // A name ending in .qml is loaded from disk relative to the working directory with no view
    // properties; any other name is looked up among the previews, which give null when it is
    // unknown.
    QQuickItem *screen = screenName.endsWith(QStringLiteral(".qml"))
        ? loader.load(QUrl::fromLocalFile(QDir::current().absoluteFilePath(screenName)).toString(), ViewProperties())
        : ScreenPreviews::all().make(screenName, loader);
    if (!screen) {
        err << "cannot make " << screenName << " (see --list)\n";
        return 1;
    }
    ScreenWindow window({dimensions.at(0).toInt(), dimensions.at(1).toInt()});
    // Arabic also mirrors the layout.
    window.setMirrored(parser.isSet(arabic));
    window.show(screen);
    if (!ScreenWindow::save(window.window(), arguments.at(1))) {
        err << "could not render or save " << arguments.at(1) << '\n';
        return 1;
    }
    return 0;
}
