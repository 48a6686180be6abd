/*
 * Keeps a JSON copy of the token model in a file inside a "Tokens" folder under the data
 * directory. The constructor creates that folder owner-only, or narrows the permissions of one
 * that already exists, and records its path. saveTokens, getTokens and deleteTokens each build the
 * file path from that folder through filePath(). Saves drop the recovery token and go through
 * QSaveFile, so a failed write leaves the old file in place. Reads refuse oversized files and log
 * decoding errors before rethrowing them. createTokenFileStorage turns any constructor failure
 * into a NoTokenFileStorage.
 */
#include "core/tokens/TokenFileStorage.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/json/JsonReader.h"
#include "core/model/CacheError.h"
#include "core/tokens/TokenFileError.h"
#include "core/tokens/TokensLog.h"
#include "core/tokens/TokenSummary.h"

namespace {

const QString kFolder = QStringLiteral("Tokens");
const QString kFileName = QStringLiteral("tokens_backup.json");
// far above any real token pair; a bigger file is not ours
constexpr qint64 kMaximumFileSize = 1 << 20;
// Mode 0700, so only the owner can list or enter the folder.
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Mode 0600 for the backup file itself.
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

QString TokenFileStorage::defaultDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

TokenFileStorage::TokenFileStorage(QString dataDirectory)
{
    // An empty path would put the folder relative to the working directory, so it is refused
    // before anything is created.
    if (dataDirectory.isEmpty())
        throw CacheError(CacheError::directoryNotFound);
    m_fileDirectory = QDir(dataDirectory).filePath(kFolder);
    // The result of setPermissions is ignored, so failing to narrow an existing folder does not
    // stop construction.
    if (QFileInfo::exists(m_fileDirectory)) {
        // a folder an earlier version left open to others is closed now
        QFile::setPermissions(m_fileDirectory, kOwnerOnlyFolder);
        return;
    }
    // mkpath creates any missing parents with default permissions; only the "Tokens" folder gets
    // the owner-only mode, through mkdir's permissions argument.
    if (!QDir().mkpath(dataDirectory) || !QDir().mkdir(m_fileDirectory, kOwnerOnlyFolder))
        throw TokenFileError(QStringLiteral("cannot create the folder %1").arg(m_fileDirectory));
}

QString TokenFileStorage::filePath() const
{
    return QDir(m_fileDirectory).filePath(kFileName);
}

void TokenFileStorage::saveTokens(const TokenDataModel &model)
{
    // The recovery token is cleared on a copy, so the caller's model keeps it.
    TokenDataModel kept = model;
    kept.recoveryToken.reset();
    // QSaveFile writes to a temporary file and renames it only on commit, so a failure before
    // commit keeps any previous backup.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw TokenFileError(QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString()));
    // The result of write is not checked here; a QSaveFile that hit a write error makes commit
    // return false, which throws below.
    file.write(QJsonDocument(kept.toJson()).toJson(QJsonDocument::Indented));
    // QSaveFile makes new files 0666 minus umask
    if (!file.setPermissions(kOwnerOnlyFile) || !file.commit())
        throw TokenFileError(QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString()));
    qCInfo(lcTokens).noquote() << QStringLiteral("💾 [TokenFileStorage] Tokens added to File\n") + formatTokenInfo(model);
}

std::optional<TokenDataModel> TokenFileStorage::getTokens()
{
    QFile file(filePath());
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw TokenFileError(QStringLiteral("cannot read %1: %2").arg(filePath(), file.errorString()));
    // The size is checked before readAll, so an oversized file is never loaded. 1 << 20 is
    // 1,048,576 bytes.
    if (file.size() > kMaximumFileSize)
        throw TokenFileError(QStringLiteral("%1 is too large to be a token backup").arg(filePath()));
    try {
        TokenDataModel model = decodeBody<TokenDataModel>(file.readAll());
        // A recovery token present in the file is dropped, so reads return only what saveTokens
        // keeps.
        model.recoveryToken.reset();
        return model;
    } catch (const DecodingError &error) {
        qCWarning(lcTokens).noquote() << QStringLiteral("⚠️ [TokenFileStorage] Unreadable backup file:")
                                      << error.what();
        // A bare rethrow keeps the DecodingError type for the caller.
        throw;
    }
}

void TokenFileStorage::deleteTokens()
{
    QFile file(filePath());
    // A missing file counts as already deleted, so repeated calls succeed.
    if (!file.exists())
        return;
    if (!file.remove())
        throw TokenFileError(QStringLiteral("cannot remove %1: %2").arg(filePath(), file.errorString()));
    qCInfo(lcTokens).noquote() << QStringLiteral("🗑️ [TokenFileStorage] Tokens deleted from File");
}

std::unique_ptr<TokenFileStorageProtocol> createTokenFileStorage(const QString &dataDirectory)
{
    try {
        return std::make_unique<TokenFileStorage>(dataDirectory);
    } catch (const std::exception &error) {
        qCWarning(lcTokens).noquote() << QStringLiteral("⚠️ [TokenFileStorage] Running without a token backup file:")
                                      << error.what();
        return std::make_unique<NoTokenFileStorage>();
    }
}
