#include <QApplication>
#include <QTextStream>

#include "container/AppContext.h"

int main(int argc, char *argv[])
{
    // Name, organisation and version fix the settings and data paths: set them first.
    QApplication::setApplicationName(QStringLiteral("Varnhold"));
    QApplication::setOrganizationName(QStringLiteral("Varnhold"));
    QApplication::setApplicationVersion(QStringLiteral(VARNHOLD_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("varnhold"));
    QApplication app(argc, argv);

    AppContext context;
    AppContext::setCurrent(&context);

    QTextStream(stdout) << "Varnhold " << VARNHOLD_VERSION
                        << ": service container ready; the main window is not built yet.\n";
    return 0;
}
