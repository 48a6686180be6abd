#pragma once

#include <QJsonObject>
#include <QString>

// State of the local service kept in one owner-only JSON file across its restarts. A write replaces
// the file whole and atomically, so a service killed meanwhile leaves the previous state.
class SimStateFile
{
public:
    explicit SimStateFile(QString path) : m_path(std::move(path)) {}

    // The stored object; empty when there is none, and (with a warning naming the file) when it is
    // unreadable or damaged.
    QJsonObject read() const;
    // False, with a warning, when the file cannot be written.
    bool write(const QJsonObject &state) const;

private:
    QString m_path;
};
