#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class ServiceSim;

// The appcast feed the local service publishes at kFeedPath, with each item's file under
// kFilesPath, signed with a signing key of its own (Ed25519, made when the module is installed).
struct SimAppcastItem
{
    QString version;
    QString displayVersion;  // left out of the feed when empty
    QString description;     // left out of the feed when empty
    QByteArray content;      // the file; empty: the item names no file
    bool declaresLength = true;
    bool signatureMatches = true;  // false: signs other bytes
    QString fileUrl;               // replaces the file's address when set (a plain-HTTP one, say)

    bool operator==(const SimAppcastItem &) const = default;
};

namespace SimAppcast {
inline const QString kFeedPath = QStringLiteral("/releases/macos/version/appcast.xml");
inline const QString kFilesPath = QStringLiteral("/releases/macos/files/");

// By default one release above build 1: build 2, "1.1.0", with a small signed file.
QList<SimAppcastItem> items(const ServiceSim &sim);
void setItems(ServiceSim &sim, QList<SimAppcastItem> items);
// HEAD replies on the files leave their Content-Length out.
void setHeadWithoutLength(ServiceSim &sim, bool withoutLength);
// The raw public key that checks the files' signatures.
QByteArray publicKey(const ServiceSim &sim);
// The item's file name under kFilesPath.
QString fileName(const SimAppcastItem &item);
} // namespace SimAppcast
