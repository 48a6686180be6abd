/*
 * Checks an Ed25519 signature over a whole file with OpenSSL. verifyFile maps the file into memory
 * and tries each given public key through verifies, returning true on the first key that accepts.
 * releasePublicKey supplies the key built into the client.
 */
#include "platform/update/UpdateSignature.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {
bool verifies(const uchar *data, qint64 size, const QByteArray &signature, const QByteArray &publicKey)
{
    // A raw Ed25519 public key is exactly kPublicKeyBytes long, so a key of any other length
    // simply fails.
    if (publicKey.size() != UpdateSignature::kPublicKeyBytes)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const uchar *>(publicKey.constData()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, so the digest type is null. A key or context that could
    // not be created counts as a failed check.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // pure Ed25519 takes the whole message at once
    return EVP_DigestVerify(context.get(), reinterpret_cast<const uchar *>(signature.constData()),
                            size_t(signature.size()), data, size_t(size))
        == 1;
}
} // namespace

QByteArray UpdateSignature::releasePublicKey()
{
    // Decodes the built-in base64 text into the raw key bytes.
    return QByteArray::fromBase64("8MzxQ1hXNdK9V/m4ah/L9h85fcuRG2azdywLS36Hex8=");
}

bool UpdateSignature::verifyFile(const QString &path, const QByteArray &signature, const QList<QByteArray> &publicKeys)
{
    if (signature.size() != kSignatureBytes)
        return false;
    QFile file(path);
    // Rejecting an empty file also keeps map from being asked for a zero-length range.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    const qint64 size = file.size();
    // Maps the whole file read-only rather than reading it into memory; the mapping lasts until
    // the QFile closes at the end of this function.
    const uchar *data = file.map(0, size);
    if (!data)
        return false;
    for (const QByteArray &key : publicKeys) {
        if (verifies(data, size, signature, key))
            return true;
    }
    return false;
}
