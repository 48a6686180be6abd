#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The CAs the server's certificate must chain to. Our connection names them by the certificates
// themselves (its remote round's cacerts), so a CA of the same name that charon trusts for another
// connection does not count.
class StrongSwanTrust
{
public:
    // The certificates of configured CA files (PEM, several to a file, or DER). Throws SystemVPNError
    // (startRefused) naming a file that cannot be read or holds no certificate.
    static StrongSwanTrust fromCaFiles(const QStringList &files);
    // The desktop's CA store, one PEM bundle. Throws SystemVPNError (startRefused) when it is missing.
    static StrongSwanTrust fromDesktopStore(const QString &bundle);

    // Each certificate in DER, as the remote round's cacerts take them.
    const QList<QByteArray> &certificates() const { return m_certificates; }

private:
    // The certificates of `data`; none when it holds none.
    static QList<QByteArray> certificatesIn(const QByteArray &data);

    QList<QByteArray> m_certificates;
};
