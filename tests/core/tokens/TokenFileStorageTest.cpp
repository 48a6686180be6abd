/*
 * Tests TokenFileStorage, which keeps a JSON backup of the tokens in a Tokens folder under a data
 * directory. The tests check what is written (pretty-printed access token, refresh token and email
 * only), owner-only permissions on the folder and file with no temporary file left behind, and
 * refusal of malformed or oversized contents without touching the file. They also cover deletion
 * and failures during and after construction. Each test gets a fresh QTemporaryDir, and
 * TokenLogLines captures the log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "core/json/JsonReader.h"
#include "core/model/CacheError.h"
#include "core/tokens/TokenFileError.h"
#include "core/tokens/TokenFileStorage.h"
#include "tests/support/Harness.h"
#include "TokenFixtures.h"

namespace {

class TokenFileStorageTest : public testing::Test
{
protected:
    // dir is declared before storage, so the temporary directory already exists when storage's
    // initializer calls this.
    QString dataDirectory() const { return dir.filePath(QStringLiteral("data/Varnhold")); }

    // Writes bytes straight to the storage's path, bypassing its own encoding. A failed ASSERT
    // here returns only from this helper.
    void writeRaw(const QByteArray &contents)
    {
        QFile file(storage.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    // Returns an empty array when the file is absent.
    QByteArray readRaw() const
    {
        QFile file(storage.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TokenFileStorage storage{dataDirectory()};
    TokenLogLines log;
};

// QJsonObject lists its keys sorted, so the three names must appear in this order. The recovery
// token is dropped on write and reads back empty.
TEST_F(TokenFileStorageTest, RoundTripsAccessRefreshAndEmailOnly)
{
    EXPECT_FALSE(storage.getTokens());
    storage.saveTokens({"access", "refresh", "recovery", "me@example.com"});

    EXPECT_EQ(storage.filePath(), QDir(dataDirectory()).filePath("Tokens/tokens_backup.json"));
    const QByteArray raw = readRaw();
    EXPECT_TRUE(raw.contains('\n')); // pretty-printed
    const QJsonObject written = QJsonDocument::fromJson(raw).object();
    EXPECT_EQ(written.keys(), (QStringList{"accessToken", "email", "refreshToken"}));
    EXPECT_EQ(*storage.getTokens(), (TokenDataModel{"access", "refresh", std::nullopt, "me@example.com"}));
    EXPECT_EQ(log.count(QStringLiteral("💾 [TokenFileStorage] Tokens added to File\n"
                                       "   - accessToken: access\n   - refreshToken: refresh")),
              1);

    // The file is rewritten whole, so a save without an email drops the email key.
    storage.saveTokens({"a2", "r2"});
    EXPECT_EQ(QJsonDocument::fromJson(readRaw()).object().keys(), (QStringList{"accessToken", "refreshToken"}));
}

TEST_F(TokenFileStorageTest, FolderAndFileAreOwnerOnlyAndNoTemporaryFileIsLeft)
{
    // Masking with 0x0777 keeps Qt's user, group and other permission bits, so 0x0700 means only
    // the user may read, write and enter. The folder is already created by the constructor, before
    // any save.
    EXPECT_EQ(QFile::permissions(QDir(dataDirectory()).filePath("Tokens")) & 0x0777, 0x0700);
    storage.saveTokens({"a", "r"});
    EXPECT_EQ(QFile::permissions(storage.filePath()) & 0x0777, 0x0600);

    // a file someone made readable is tightened by the next write
    QFile::setPermissions(storage.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    storage.saveTokens({"a2", "r2"});
    EXPECT_EQ(QFile::permissions(storage.filePath()) & 0x0777, 0x0600);
    // QDir::Hidden is included so a leftover hidden temporary file would also be seen.
    EXPECT_EQ(QDir(QDir(dataDirectory()).filePath("Tokens")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"tokens_backup.json"});

    // and a folder left open to others is closed by the next start
    const QString folder = QDir(dataDirectory()).filePath("Tokens");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                      | QFile::ExeOther);
    // Constructing a new instance is enough to tighten the folder again.
    TokenFileStorage restarted(dataDirectory());
    EXPECT_EQ(QFile::permissions(folder) & 0x0777, 0x0700);
}

struct BadFileCase
{
    const char *name;
    QByteArray contents;
};
// Reuses the fixture's temporary directory and storage with a parameter per file content.
class TokenFileBadContents : public TokenFileStorageTest, public testing::WithParamInterface<BadFileCase> {};

// Each bad content must throw DecodingError, leave the bytes on disk as they were, and log exactly
// one line.
TEST_P(TokenFileBadContents, FailsWithADecodingErrorAndLeavesTheFile)
{
    writeRaw(GetParam().contents);
    EXPECT_THROW(storage.getTokens(), DecodingError);
    EXPECT_EQ(readRaw(), GetParam().contents);
    EXPECT_EQ(log.lines().size(), 1);
}

// The "binary" case passes an explicit length of 4 so the leading zero byte is kept in the
// QByteArray.
INSTANTIATE_TEST_SUITE_P(TokenFileStorage, TokenFileBadContents, testing::Values(
    BadFileCase{"empty", ""},
    BadFileCase{"truncated", R"({"accessToken": "a", "refreshTok)"},
    BadFileCase{"array", R"(["a", "r"])"},
    BadFileCase{"noRefreshToken", R"({"accessToken": "a"})"},
    BadFileCase{"nullRefreshToken", R"({"accessToken": "a", "refreshToken": null})"},
    BadFileCase{"numberToken", R"({"accessToken": 5, "refreshToken": "r"})"},
    BadFileCase{"binary", QByteArray("\x00\xff\xfe{", 4)}),
    [](const auto &info) { return std::string(info.param.name); });

// Unknown members, including recoveryToken, are ignored on read. 2 << 20 is 2,097,152 bytes of
// 'a', and it throws TokenFileError instead of DecodingError, so the size check comes before
// parsing.
TEST_F(TokenFileStorageTest, UnknownMembersAreIgnoredAndAnOversizedFileIsRefused)
{
    writeRaw(R"({"accessToken": "a", "refreshToken": "r", "recoveryToken": "x", "extra": [1]})");
    EXPECT_EQ(*storage.getTokens(), (TokenDataModel{"a", "r"}));

    writeRaw(R"({"accessToken": ")" + QByteArray(2 << 20, 'a') + R"(", "refreshToken": "r"})");
    EXPECT_THROW(storage.getTokens(), TokenFileError);
}

// Deleting a missing file neither throws nor logs.
TEST_F(TokenFileStorageTest, DeleteRemovesTheFileAndIgnoresAMissingOne)
{
    EXPECT_NO_THROW(storage.deleteTokens());
    EXPECT_TRUE(log.lines().isEmpty());
    storage.saveTokens({"a", "r"});
    storage.deleteTokens();
    EXPECT_FALSE(QFile::exists(storage.filePath()));
    EXPECT_EQ(log.count(QStringLiteral("🗑️ [TokenFileStorage] Tokens deleted from File")), 1);
}

// The folder is created only by the constructor, so saves fail once it is gone, while a read of
// the missing file yields no tokens.
TEST_F(TokenFileStorageTest, AFolderRemovedAfterConstructionMakesSavesFail)
{
    ASSERT_TRUE(QDir(QDir(dataDirectory()).filePath("Tokens")).removeRecursively());
    EXPECT_THROW(storage.saveTokens({"a", "r"}), TokenFileError);
    EXPECT_FALSE(storage.getTokens());
}

TEST(TokenFileStorageConstruction, NeedsADataFolderItCanCreate)
{
    // An empty data path fails with CacheError, before any folder is made.
    EXPECT_THROW(TokenFileStorage{QString()}, CacheError);
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The opened blocker creates a regular file, so a folder beneath it cannot be created and
    // construction fails with TokenFileError.
    EXPECT_THROW(TokenFileStorage(dir.filePath("file/below")), TokenFileError);
}

} // namespace
