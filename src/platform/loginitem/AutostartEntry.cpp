/*
 * Writes, removes and reads back the XDG desktop entry that starts the application at login.
 * registerItem builds the entry's lines, passing the program path through quotedArgument and then
 * escapedString, and writes them through a QSaveFile so the file is replaced whole. status reads
 * the file back with a small key/value parser. It reports whether the file exists, whether it is
 * well formed with a non-empty Exec under [Desktop Entry], and whether it is hidden. The three
 * fields fix the file's place and command; nothing else is kept between calls.
 */
#include "platform/loginitem/AutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include "platform/loginitem/LoginItemError.h"

namespace {
[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    // The message reads as "<what> <path>: <reason>", and that text is what the LoginItemError
    // carries.
    throw LoginItemError(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

// Inside double quotes these four need a backslash; a percent sign is doubled everywhere.
QString quotedArgument(const QString &argument)
{
    QString quoted(QLatin1Char('"'));
    for (const QChar c : argument) {
        // Example: the path /opt/a"b becomes "/opt/a\"b", and 50% becomes "50%%".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        // Inside Exec a percent sign would start a field code, so it is doubled rather than
        // backslashed.
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

// The string escapes a desktop entry value takes; applied after the quoting.
QString escapedString(const QString &value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        // This runs after quoting, so every backslash that quoting added is doubled here. Example:
        // /a"b is quoted to "/a\"b" and then stored as "/a\\"b", which the desktop's string
        // unescaping turns back into the quoted form.
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
} // namespace

AutostartEntry::AutostartEntry(QString folder, QString program, QString fileName)
    : m_folder(std::move(folder)), m_program(std::move(program)), m_fileName(std::move(fileName))
{
}

QString AutostartEntry::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString AutostartEntry::defaultProgram()
{
    return QCoreApplication::applicationFilePath();
}

QString AutostartEntry::path() const
{
    return QDir(m_folder).filePath(m_fileName);
}

QString AutostartEntry::execValue(const QString &program)
{
    return escapedString(quotedArgument(program));
}

void AutostartEntry::registerItem() const
{
    // mkpath also succeeds when the folder is already there; it fails only when the folder cannot
    // be created.
    if (!QDir().mkpath(m_folder))
        fail(QStringLiteral("could not create the autostart folder"), m_folder, QStringLiteral("not a writable folder"));
    const QStringList lines{QStringLiteral("[Desktop Entry]"),
                            QStringLiteral("Type=Application"),
                            QStringLiteral("Name=Varnhold"),
                            QStringLiteral("Exec=") + execValue(m_program),
                            QStringLiteral("Terminal=false")};
    // QSaveFile writes to a temporary file and moves it over the target only on commit, so a
    // failure leaves any earlier entry untouched.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("could not write the login item"), path(), file.errorString());
    // QSaveFile remembers a write error and reports it from commit, which is checked just below.
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!file.commit())
        fail(QStringLiteral("could not write the login item"), path(), file.errorString());
}

void AutostartEntry::unregisterItem() const
{
    QFile file(path());
    // An absent file is not an error, so removing twice is harmless; only a present file that
    // cannot be removed throws.
    if (file.exists() && !file.remove())
        fail(QStringLiteral("could not remove the login item"), path(), file.errorString());
}

AutostartEntry::Status AutostartEntry::status() const
{
    Status status;
    QFile file(path());
    status.exists = file.exists();
    // A file that exists but cannot be opened reports exists with parses false, so isEnabled is
    // false.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return status;
    bool inEntry = false;
    bool hasExec = false;
    bool wellFormed = true;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A group header decides whether the keys after it count. A header without its closing
        // bracket marks the file as not well formed, even when the header is outside [Desktop
        // Entry].
        if (line.startsWith(u'[')) {
            wellFormed = wellFormed && line.endsWith(u']');
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line with no '=' or with '=' as its first character also marks the file as not well
        // formed, in any group.
        wellFormed = wellFormed && equals > 0;
        if (!inEntry || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A later Exec or Hidden overrides an earlier one. Example: Exec=x followed by Exec=
        // leaves hasExec false.
        if (key == QLatin1String("Exec"))
            hasExec = !value.isEmpty();
        else if (key == QLatin1String("Hidden"))
            status.hidden = value == QLatin1String("true");
    }
    // Example: "[Desktop Entry]" followed by "Exec=/bin/x" parses. An Exec that sits only under
    // another group does not.
    status.parses = wellFormed && hasExec;
    return status;
}
