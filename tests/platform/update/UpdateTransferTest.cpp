/*
 * Runs UpdateTransfer against the service simulator's HTTPS gateway. The fixture builds the
 * transfer with the simulator's CA certificate, publishes releases through SimAppcast, and fetches
 * and parses the feed before downloading the files it announces. The tests check that a download
 * verifies with UpdateSignature only under the key and signature that match it, that too-long
 * bodies and plain HTTP are refused, and that a HEAD request reports a length only for an existing
 * file that declares one. Every call is awaited with a five-second limit.
 */
#include <QFile>
#include <QSslCertificate>
#include <gtest/gtest.h>

#include "platform/update/Appcast.h"
#include "platform/update/UpdateSignature.h"
#include "platform/update/UpdateTransfer.h"
#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimAppcast.h"

namespace {
class UpdateTransferTest : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // Built after SimFixture::SetUp, because the certificate path comes from the running
        // simulator; the optional lets it be constructed that late.
        transfer.emplace(QSslCertificate::fromPath(sim->caCertificatePath()));
    }
    QUrl at(const QString &path) const { return sim->gatewayUrl(0).resolved(QUrl(path)); }
    QUrl fileOf(const SimAppcastItem &item) const { return at(SimAppcast::kFilesPath + SimAppcast::fileName(item)); }

    // Fetches the feed capped at Appcast::kMaximumFeedBytes. A failed fetch is recorded as a
    // failure and returns an empty list, so the caller's size checks report it without parsing
    // nothing.
    QList<AppcastItem> publishedItems()
    {
        const auto feed = awaitOutcome(transfer->fetch(at(SimAppcast::kFeedPath), Appcast::kMaximumFeedBytes, 5s));
        EXPECT_TRUE(feed.ok());
        return feed.ok() ? Appcast::parse(*feed.value) : QList<AppcastItem>();
    }

    // Returns nullopt both when the HEAD call fails and when it succeeds without a length. Only
    // the first case is flagged, by EXPECT_TRUE.
    std::optional<quint64> headLength(const QUrl &url)
    {
        const auto outcome = awaitOutcome(transfer->contentLength(url, 5s));
        EXPECT_TRUE(outcome.ok());
        return outcome.ok() ? *outcome.value : std::nullopt;
    }

    QTemporaryDir folder;
    std::optional<UpdateTransfer> transfer;
    // The content is 40000 bytes, so a limit of 39999 is exactly one byte short.
    const SimAppcastItem release{.version = QStringLiteral("7"),
                                 .displayVersion = QStringLiteral("2.0"),
                                 .content = QByteArray(40000, 'v')};
};

TEST_F(UpdateTransferTest, TheDownloadedFileVerifiesOnlyUnderTheServicesKeyAndItsOwnSignature)
{
    // Published as version 8, with a signature that does not match its content.
    SimAppcastItem tampered = release;
    tampered.version = QStringLiteral("8");
    tampered.signatureMatches = false;
    SimAppcast::setItems(*sim, {release, tampered});
    const QList<AppcastItem> items = publishedItems();
    ASSERT_EQ(items.size(), 2);

    const QByteArray serviceKey = SimAppcast::publicKey(*sim);
    for (const AppcastItem &item : items) {
        const QString path = folder.filePath(item.version);
        qint64 announced = -1;
        ASSERT_TRUE(awaitOutcome(transfer->download(*item.fileURL, path, qint64(item.contentLength), 5s,
                                                    [&](qint64 length) { announced = length; }))
                        .ok());
        EXPECT_EQ(announced, 40000);
        // Only version 7 verifies, and only once the simulator's key is in the list. The release
        // key alone accepts neither file, because the simulator signs with its own key.
        const bool signedByService = item.version == QStringLiteral("7");
        EXPECT_EQ(UpdateSignature::verifyFile(path, item.signature, {UpdateSignature::releasePublicKey(), serviceKey}),
                  signedByService);
        EXPECT_FALSE(UpdateSignature::verifyFile(path, item.signature, {UpdateSignature::releasePublicKey()}));
    }
}

TEST_F(UpdateTransferTest, SignatureChecksRefuseMalformedInput)
{
    SimAppcast::setItems(*sim, {release});
    const AppcastItem item = publishedItems().value(0);
    const QString path = folder.filePath(QStringLiteral("file"));
    ASSERT_TRUE(awaitOutcome(transfer->download(*item.fileURL, path, 40000, 5s, {})).ok());
    const QByteArray key = SimAppcast::publicKey(*sim);
    EXPECT_TRUE(UpdateSignature::verifyFile(path, item.signature, {key}));
    // A signature cut to 63 bytes, a key cut to 31, an empty key list, a missing file and an empty
    // file must each return false.
    EXPECT_FALSE(UpdateSignature::verifyFile(path, item.signature.left(63), {key}));
    EXPECT_FALSE(UpdateSignature::verifyFile(path, item.signature, {key.left(31)}));
    EXPECT_FALSE(UpdateSignature::verifyFile(path, item.signature, {}));
    EXPECT_FALSE(UpdateSignature::verifyFile(folder.filePath(QStringLiteral("missing")), item.signature, {key}));
    QFile empty(folder.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(UpdateSignature::verifyFile(empty.fileName(), item.signature, {key}));
}

TEST_F(UpdateTransferTest, ADownloadLongerThanAllowedIsRefusedAndLeavesNoFile)
{
    SimAppcast::setItems(*sim, {release});
    const QString path = folder.filePath(QStringLiteral("file"));
    // The limit is one byte below the content's length. The call must fail, and no partial file
    // may remain at path.
    const auto outcome = awaitOutcome(transfer->download(fileOf(release), path, 39999, 5s, {}));
    ASSERT_TRUE(outcome.errorAs<UpdateTransferError>());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(UpdateTransferTest, FetchRefusesPlainHttpErrorsAndOversizedReplies)
{
    const QUrl feed = at(SimAppcast::kFeedPath);
    QUrl plain = sim->plainUrl().resolved(QUrl(SimAppcast::kFeedPath));
    // The plain-HTTP address is refused before any request reaches the simulator, as its empty
    // request log shows.
    EXPECT_TRUE(awaitOutcome(transfer->fetch(plain, Appcast::kMaximumFeedBytes, 5s)).errorAs<UpdateTransferError>());
    EXPECT_TRUE(sim->requests(SimAppcast::kFeedPath).isEmpty());

    // Each fault applies once, so the last fetch, with no fault left, succeeds. The oversized body
    // is one byte over kMaximumFeedBytes.
    sim->setFault(SimAppcast::kFeedPath, {.status = 500, .times = 1});
    EXPECT_TRUE(awaitOutcome(transfer->fetch(feed, Appcast::kMaximumFeedBytes, 5s)).errorAs<UpdateTransferError>());

    sim->setFault(SimAppcast::kFeedPath, {.body = QByteArray(Appcast::kMaximumFeedBytes + 1, ' '), .times = 1});
    EXPECT_TRUE(awaitOutcome(transfer->fetch(feed, Appcast::kMaximumFeedBytes, 5s)).errorAs<UpdateTransferError>());

    EXPECT_TRUE(awaitOutcome(transfer->fetch(feed, Appcast::kMaximumFeedBytes, 5s)).ok());
}

TEST_F(UpdateTransferTest, FetchFromAServiceNobodyTrustsFails)
{
    // Built without the simulator's CA certificate, so the gateway's certificate cannot be
    // verified.
    UpdateTransfer untrusting;
    EXPECT_TRUE(awaitOutcome(untrusting.fetch(at(SimAppcast::kFeedPath), Appcast::kMaximumFeedBytes, 5s))
                    .errorAs<UpdateTransferError>());
}

TEST_F(UpdateTransferTest, HeadGivesTheAnnouncedLengthOfAFileOnly)
{
    SimAppcast::setItems(*sim, {release});
    EXPECT_EQ(headLength(fileOf(release)), 40000u);
    // The first request recorded for the file must be a HEAD.
    EXPECT_TRUE(sim->requests(SimAppcast::kFilesPath + SimAppcast::fileName(release)).value(0).method == "HEAD");

    // The reply still succeeds, but without the header the length is nullopt, not 0.
    SimAppcast::setHeadWithoutLength(*sim, true);
    EXPECT_EQ(headLength(fileOf(release)), std::nullopt);

    // the error page's length is not the file's
    EXPECT_EQ(headLength(at(SimAppcast::kFilesPath + QStringLiteral("missing.bin"))), std::nullopt);

    // no service at all
    sim->stopGateway(0);
    // headLength expects the call itself to succeed, so contentLength must report a stopped
    // gateway as an unknown length, not as an error.
    EXPECT_EQ(headLength(fileOf(release)), std::nullopt);
}
} // namespace
