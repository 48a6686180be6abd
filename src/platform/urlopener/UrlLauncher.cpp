/*
 * Picks the program that opens a URL: it walks an ordered list of candidates and returns the first
 * one found as an executable on the search path.
 */
#include "platform/urlopener/UrlLauncher.h"

#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

QString urlLauncher(const QUrl &url)
{
    QStringList candidates{u"xdg-open"_s};
    // files and mail are documents, which the browser variables are not about
    if (!url.isLocalFile() && url.scheme() != u"mailto") {
        const QString preferred = qEnvironmentVariable("DEFAULT_BROWSER");
        // DEFAULT_BROWSER wins over BROWSER, and an unset pair leaves an empty entry that is
        // skipped below. For example, with only BROWSER=firefox set and no xdg-open installed, the
        // result is firefox's full path.
        candidates.append(preferred.isEmpty() ? qEnvironmentVariable("BROWSER") : preferred);
    }
    candidates << u"google-chrome"_s << u"firefox"_s << u"mozilla"_s << u"opera"_s;
    for (const QString &candidate : std::as_const(candidates)) {
        if (candidate.isEmpty())
            continue;
        if (QString program = QStandardPaths::findExecutable(candidate); !program.isEmpty())
            return program;
    }
    return {};
}
