#include "platform/strongswan/StrongSwanTrust.h"

#include <QFile>
#include <QSslCertificate>
#include <optional>

#include "platform/systemvpn/SystemVPNError.h"

namespace {

// One DER element: where its content starts and how long it is.
struct Element
{
    quint8 tag;
    qsizetype content;
    qsizetype length;
    qsizetype end() const { return content + length; }
};

std::optional<Element> elementAt(const QByteArray &der, qsizetype at, qsizetype limit)
{
    if (at + 2 > limit)
        return std::nullopt;
    const quint8 tag = quint8(der[at]);
    qsizetype length = quint8(der[at + 1]);
    qsizetype content = at + 2;
    if (length & 0x80) {
        const int octets = int(length & 0x7f);
        if (octets == 0 || octets > 4 || content + octets > limit)
            return std::nullopt;
        length = 0;
        for (int i = 0; i < octets; ++i)
            length = (length << 8) | quint8(der[content + i]);
        content += octets;
    }
    if (content + length > limit)
        return std::nullopt;
    return Element{tag, content, length};
}

// The subject name of a DER certificate, as its own DER element.
std::optional<QByteArray> subjectOf(const QByteArray &der)
{
    const auto certificate = elementAt(der, 0, der.size());
    if (!certificate)
        return std::nullopt;
    const auto tbs = elementAt(der, certificate->content, certificate->end());
    if (!tbs)
        return std::nullopt;
    // version (optional, [0]), serial number, signature algorithm, issuer, validity, subject
    qsizetype at = tbs->content;
    int field = 0;
    while (const auto element = elementAt(der, at, tbs->end())) {
        if (field == 0 && element->tag != 0xa0)
            field = 1;
        if (field == 5)
            return der.mid(at, element->end() - at);
        at = element->end();
        ++field;
    }
    return std::nullopt;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QList<StrongSwanTrust::Anchor> StrongSwanTrust::anchorsIn(const QByteArray &data)
{
    QList<QSslCertificate> certificates = QSslCertificate::fromData(data, QSsl::Pem);
    if (certificates.isEmpty())
        certificates = QSslCertificate::fromData(data, QSsl::Der);
    QList<Anchor> anchors;
    for (const QSslCertificate &certificate : std::as_const(certificates)) {
        const QByteArray der = certificate.toDer();
        if (const std::optional<QByteArray> subject = subjectOf(der))
            anchors.append({der, *subject});
    }
    return anchors;
}

StrongSwanTrust StrongSwanTrust::fromCaFiles(const QStringList &files)
{
    StrongSwanTrust trust;
    for (const QString &path : files) {
        const QList<Anchor> anchors = anchorsIn(readFile(path));
        if (anchors.isEmpty())
            throw SystemVPNError(SystemVPNError::Code::startRefused,
                                 QStringLiteral("The CA file %1 cannot be read or holds no certificate").arg(path));
        trust.m_anchors.append(anchors);
    }
    return trust;
}

StrongSwanTrust StrongSwanTrust::fromDesktopStore(const QString &bundle)
{
    StrongSwanTrust trust;
    trust.m_anchors = anchorsIn(readFile(bundle));
    if (trust.m_anchors.isEmpty())
        throw SystemVPNError(SystemVPNError::Code::startRefused,
                             QStringLiteral("The desktop's CA store %1 is missing or empty: the VPN server cannot be "
                                            "verified without it (it comes with the package ca-certificates)")
                                 .arg(bundle));
    return trust;
}

ViciMessage StrongSwanTrust::authorities() const
{
    ViciMessage message;
    for (qsizetype i = 0; i < m_anchors.size(); ++i)
        message.addSection(authorityPrefix.toByteArray() + QByteArray::number(i),
                           ViciMessage().add("cacert", m_anchors[i].der));
    return message;
}

QList<QByteArray> StrongSwanTrust::caIdentities() const
{
    QList<QByteArray> identities;
    for (const Anchor &anchor : m_anchors)
        identities.append("asn1dn:#" + anchor.subject.toHex());
    return identities;
}
