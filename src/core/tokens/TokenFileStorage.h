#pragma once

#include <memory>

#include <QString>

#include "core/tokens/TokenFileStorageProtocol.h"

// "Tokens/tokens_backup.json" under the application-data folder. The file holds bearer
// tokens: the folder is created owner-only (0700) and the file is written 0600.
class TokenFileStorage final : public TokenFileStorageProtocol
{
public:
    // Creates the "Tokens" folder under `dataDirectory` when missing (only here: a folder removed
    // later makes saves fail). Throws CacheError without a data folder, TokenFileError when
    // the folder cannot be created.
    explicit TokenFileStorage(QString dataDirectory = defaultDataDirectory());

    void saveTokens(const TokenDataModel &model) override;
    std::optional<TokenDataModel> getTokens() override;
    void deleteTokens() override;

    QString filePath() const;
    static QString defaultDataDirectory();

private:
    QString m_fileDirectory;
};

// Keeps no backup: the keychain alone then holds the tokens.
class NoTokenFileStorage final : public TokenFileStorageProtocol
{
public:
    void saveTokens(const TokenDataModel &) override {}
    std::optional<TokenDataModel> getTokens() override { return std::nullopt; }
    void deleteTokens() override {}
};

// The backup file, or, when its folder cannot be had, a logged fall-back to no backup: the
// keychain still keeps the tokens, so this must not stop the application.
std::unique_ptr<TokenFileStorageProtocol> createTokenFileStorage(
    const QString &dataDirectory = TokenFileStorage::defaultDataDirectory());
