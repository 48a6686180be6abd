/*
 * Reads and writes the service's state as one compact JSON object. A missing file reads as empty
 * without a warning. Writes go through QSaveFile, which replaces the file only on commit().
 */
#include "tools/servicesim/core/SimStateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>

Q_DECLARE_LOGGING_CATEGORY(lcSim)

QJsonObject SimStateFile::read() const
{
    QFile file(m_path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSim) << "cannot read the state file" << m_path << "-" << file.errorString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcSim) << "the state file" << m_path << "is damaged";
        return {};
    }
    return document.object();
}

bool SimStateFile::write(const QJsonObject &state) const
{
    // Creates the parent folders first. If they cannot be made, open() fails below and the warning
    // reports it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    // owner-only before a byte is written: it holds live tokens
    const bool ok = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(QJsonDocument(state).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
    // Any failing step stops the chain. An uncommitted QSaveFile discards its temporary file,
    // leaving the old file as it was.
    if (!ok)
        qCWarning(lcSim) << "cannot write the state file" << m_path << "-" << file.errorString();
    return ok;
}
