#pragma once

#include <QString>

// The application's login item as an XDG autostart entry, "<folder>/varnhold.desktop", which
// the desktop session starts at login.
class AutostartEntry
{
public:
    struct Status
    {
        bool exists = false;
        bool parses = false;  // a desktop entry with a command to run
        bool hidden = false;  // "Hidden=true": the desktop treats the entry as removed

        bool isEnabled() const { return exists && parses && !hidden; }
        bool operator==(const Status &) const = default;
    };

    // The user's autostart folder and this executable by default.
    explicit AutostartEntry(QString folder = defaultFolder(), QString program = defaultProgram(),
                            QString fileName = QStringLiteral("varnhold.desktop"));

    static QString defaultFolder();
    static QString defaultProgram();

    QString path() const;
    // Writes the entry at once or not at all; throws LoginItemError.
    void registerItem() const;
    // Removes the entry; an absent one is fine. Throws LoginItemError.
    void unregisterItem() const;
    Status status() const;

    // `program` as the Exec value of a desktop entry: quoted, with %, quotes, $, ` and backslashes
    // escaped, then escaped again as a desktop entry string.
    static QString execValue(const QString &program);

private:
    QString m_folder;
    QString m_program;
    QString m_fileName;
};
