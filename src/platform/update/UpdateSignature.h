#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Ed25519 signatures of downloaded updates.
namespace UpdateSignature {
inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSignatureBytes = 64;

// The public half of the release key, built into the client; its signing half stays with
// whoever publishes releases.
QByteArray releasePublicKey();

// Whether `signature` (raw bytes) signs the whole file at `path` under one of the raw public
// keys. False for an unreadable or empty file, a malformed signature or key.
bool verifyFile(const QString &path, const QByteArray &signature, const QList<QByteArray> &publicKeys);
} // namespace UpdateSignature
