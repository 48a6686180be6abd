/*
 * Turns CA files or the desktop's bundle into a list of DER certificates, refusing a start with
 * SystemVPNError when a source yields none. Both factories go through readFile and certificatesIn,
 * so an unreadable file and one that holds no certificate look alike: an empty list.
 */
#include "platform/strongswan/StrongSwanTrust.h"

#include <QFile>
#include <QSslCertificate>

#include "platform/systemvpn/SystemVPNError.h"

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields empty data, which certificatesIn turns into no
    // certificates; the caller then throws.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QList<QByteArray> StrongSwanTrust::certificatesIn(const QByteArray &data)
{
    QList<QSslCertificate> certificates = QSslCertificate::fromData(data, QSsl::Pem);
    // PEM is tried first because a bundle holds many certificates; only when none parse is the
    // whole data read as one DER certificate.
    if (certificates.isEmpty())
        certificates = QSslCertificate::fromData(data, QSsl::Der);
    QList<QByteArray> ders;
    for (const QSslCertificate &certificate : std::as_const(certificates))
        ders.append(certificate.toDer());
    return ders;
}

StrongSwanTrust StrongSwanTrust::fromCaFiles(const QStringList &files)
{
    StrongSwanTrust trust;
    for (const QString &path : files) {
        const QList<QByteArray> certificates = certificatesIn(readFile(path));
        // Each listed file must add at least one certificate, but an empty `files` list yields an
        // empty trust without throwing.
        if (certificates.isEmpty())
            throw SystemVPNError(SystemVPNError::Code::startRefused,
                                 QStringLiteral("The CA file %1 cannot be read or holds no certificate").arg(path));
        trust.m_certificates.append(certificates);
    }
    return trust;
}

StrongSwanTrust StrongSwanTrust::fromDesktopStore(const QString &bundle)
{
    StrongSwanTrust trust;
    trust.m_certificates = certificatesIn(readFile(bundle));
    if (trust.m_certificates.isEmpty())
        throw SystemVPNError(SystemVPNError::Code::startRefused,
                             QStringLiteral("The desktop's CA store %1 is missing or empty: the VPN server cannot be "
                                            "verified without it (it comes with the package ca-certificates)")
                                 .arg(bundle));
    return trust;
}
