#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/vici/ViciMessage.h"

// The CAs the server's certificate must chain to, as charon learns them: authorities of our own names,
// which unload when our connection stops (a connection's cacerts would stay trusted by every other
// connection until charon's credentials are cleared), pinned by our connection through their subjects.
class StrongSwanTrust
{
public:
    static constexpr QByteArrayView authorityPrefix = "varnhold-ca-";

    // The certificates of configured CA files (PEM, several to a file, or DER). Throws SystemVPNError
    // (startRefused) naming a file that cannot be read or holds no certificate.
    static StrongSwanTrust fromCaFiles(const QStringList &files);
    // The desktop's CA store, one PEM bundle. Throws SystemVPNError (startRefused) when it is missing.
    static StrongSwanTrust fromDesktopStore(const QString &bundle);

    qsizetype size() const { return m_anchors.size(); }
    // load-authority: one authority of ours per certificate.
    ViciMessage authorities() const;
    // The values of the remote round's ca_id: each certificate's subject in charon's binary notation.
    QList<QByteArray> caIdentities() const;
    // Whether an authority that charon lists is one of ours.
    static bool isOurs(QByteArrayView authorityName) { return authorityName.startsWith(authorityPrefix); }

private:
    struct Anchor
    {
        QByteArray der;
        QByteArray subject;  // the DER of the certificate's subject name
    };

    // The certificates of `data`; none when it holds none.
    static QList<Anchor> anchorsIn(const QByteArray &data);

    QList<Anchor> m_anchors;
};
