/*
 * Simulates an update feed: it generates an Ed25519 key pair at install, seeds one update item,
 * and serves an RSS feed plus the item downloads. The items, the signing key and the HEAD
 * behaviour live in the sim's shared state hash under fixed keys. Tests can change them between
 * requests through the SimAppcast setters, and the routes read them fresh on every request. Feed
 * generation signs each enclosure's bytes with the stored private key, and the matching public key
 * is exposed for verification. The download GET and HEAD routes find items by the same file name
 * that the feed advertises.
 */
#include <QVariant>
#include <QXmlStreamWriter>
#include <memory>
#include <openssl/evp.h>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/RouteSupport.h"
#include "tools/servicesim/modules/SimAppcast.h"

// Registers the item list with Qt's meta-type system so it can be stored in the state QVariantHash
// and read back from it.
Q_DECLARE_METATYPE(QList<SimAppcastItem>)

namespace {
// State keys shared by the setters at the end of the file and by the route handlers; anything
// reading this state must use the same strings.
const QString kItemsKey = QStringLiteral("appcast.items");
const QString kHeadWithoutLengthKey = QStringLiteral("appcast.headWithoutLength");
const QString kPrivateKeyKey = QStringLiteral("appcast.privateKey");
const QString kPublicKeyKey = QStringLiteral("appcast.publicKey");
// Namespace for the feed's custom elements and attributes, bound to a fixed prefix on the root
// element.
constexpr auto kNamespace = "https://varnhold.com/xml/appcast";

using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Returns a fresh Ed25519 key, or a null pointer if creating the context, init or generation
// fails, since key stays null unless EVP_PKEY_keygen fills it.
KeyPointer newSigningKey()
{
    EVP_PKEY *key = nullptr;
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    if (context && EVP_PKEY_keygen_init(context.get()) == 1)
        EVP_PKEY_keygen(context.get(), &key);
    return KeyPointer(key, &EVP_PKEY_free);
}

// Copies the raw public or private half out of key through the given OpenSSL getter. The buffer is
// 32 bytes because that is the Ed25519 key size, and it is trimmed to whatever length the getter
// reports. A null key or a getter failure gives an empty array.
QByteArray rawKey(EVP_PKEY *key, int (*get)(const EVP_PKEY *, unsigned char *, size_t *))
{
    QByteArray raw(32, '\0');
    size_t length = size_t(raw.size());
    if (!key || get(key, reinterpret_cast<unsigned char *>(raw.data()), &length) != 1)
        return {};
    raw.resize(qsizetype(length));
    return raw;
}

// Signs message with an Ed25519 private key given as raw bytes. Ed25519 is one-shot, so init gets
// no digest and the whole message goes to a single EVP_DigestSign call; 64 bytes is the fixed
// Ed25519 signature size. Any failure, including an empty or wrong-length private key, returns an
// empty array, which the feed then writes as an empty signature.
QByteArray sign(const QByteArray &privateKey, const QByteArray &message)
{
    const KeyPointer key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                      reinterpret_cast<const unsigned char *>(privateKey.constData()),
                                                      size_t(privateKey.size())),
                         &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                          reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()))
            != 1)
        return {};
    return signature;
}

// Builds the RSS 2.0 document for the current items; base is the URL the request arrived on, so
// download links point back at the same listener.
QByteArray feed(const ServiceSim &sim, const QUrl &base)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // Declared before the root element so the prefix is bound on rss and reused by every
    // namespaced element below it.
    writer.writeNamespace(QLatin1String(kNamespace), QStringLiteral("varnhold"));
    writer.writeStartElement(QStringLiteral("rss"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    writer.writeStartElement(QStringLiteral("channel"));
    writer.writeTextElement(QStringLiteral("title"), QStringLiteral("Varnhold"));
    const QByteArray privateKey = sim.state().value(kPrivateKeyKey).toByteArray();
    for (const SimAppcastItem &item : SimAppcast::items(sim)) {
        writer.writeStartElement(QStringLiteral("item"));
        // An empty displayVersion still yields a title, just "Version " with nothing after it.
        writer.writeTextElement(QStringLiteral("title"), QStringLiteral("Version ") + item.displayVersion);
        writer.writeTextElement(QLatin1String(kNamespace), QStringLiteral("version"), item.version);
        if (!item.displayVersion.isEmpty())
            writer.writeTextElement(QLatin1String(kNamespace), QStringLiteral("displayVersion"), item.displayVersion);
        if (!item.description.isEmpty())
            writer.writeTextElement(QStringLiteral("description"), item.description);
        // An item with neither content nor an external URL gets no enclosure and therefore no
        // signature.
        if (!item.content.isEmpty() || !item.fileUrl.isEmpty()) {
            writer.writeStartElement(QStringLiteral("enclosure"));
            // Locally served items get the base, then the files path, then the file name, so
            // version "2" ends in "-2.bin"; this must match itemForPath or the download answers
            // 404.
            const QString url = item.fileUrl.isEmpty()
                    ? base.toString() + SimAppcast::kFilesPath + SimAppcast::fileName(item)
                    : item.fileUrl;
            writer.writeAttribute(QStringLiteral("url"), url);
            // The length comes from content even when fileUrl points elsewhere, so an item with
            // only an external URL announces 0.
            if (item.declaresLength)
                writer.writeAttribute(QStringLiteral("length"), QString::number(item.content.size()));
            writer.writeAttribute(QStringLiteral("type"), QStringLiteral("application/octet-stream"));
            // With signatureMatches false, the signature covers different bytes from the ones
            // served, so a client checking the download against the public key must reject it.
            const QByteArray signedBytes = item.signatureMatches ? item.content : item.content + "tampered";
            writer.writeAttribute(QLatin1String(kNamespace), QStringLiteral("signature"),
                                  QString::fromLatin1(sign(privateKey, signedBytes).toBase64()));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

// Finds the item whose local download path equals path. Items without content never match, so an
// entry reachable only through fileUrl answers 404 here. The returned pointer points into items,
// so the caller must keep that list alive while using it.
const SimAppcastItem *itemForPath(const QList<SimAppcastItem> &items, const QString &path)
{
    for (const SimAppcastItem &item : items) {
        if (!item.content.isEmpty() && SimAppcast::kFilesPath + SimAppcast::fileName(item) == path)
            return &item;
    }
    return nullptr;
}

void installAppcast(ServiceSim &sim)
{
    // One key pair per install: the private half stays in state so feed() can sign with it on each
    // request, and SimAppcast::publicKey reads the public half.
    const KeyPointer key = newSigningKey();
    sim.state().insert(kPrivateKeyKey, rawKey(key.get(), &EVP_PKEY_get_raw_private_key));
    sim.state().insert(kPublicKeyKey, rawKey(key.get(), &EVP_PKEY_get_raw_public_key));
    // Each of the 512 lines is 32 bytes plus its number, and the numbers add 1426 digits (10
    // one-digit, 90 two-digit, 412 three-digit), so the installer is 17810 bytes.
    QByteArray installer;
    for (int line = 0; line < 512; ++line)
        installer += "Varnhold 1.1.0 installer, line " + QByteArray::number(line) + '\n';
    SimAppcast::setItems(sim, {SimAppcastItem{.version = QStringLiteral("2"),
                                              .displayVersion = QStringLiteral("1.1.0"),
                                              .description = QStringLiteral("Faster connections."),
                                              .content = installer}});

    // The handlers capture sim by reference, so the sim must outlive its routes.
    sim.route("GET", SimAppcast::kFeedPath, [&sim](const SimRequest &request) {
        return SimReply{.body = feed(sim, receivingBaseUrl(sim, request)), .contentType = "application/rss+xml"};
    });
    sim.routePrefix("GET", SimAppcast::kFilesPath, [&sim](const SimRequest &request) {
        // This local copy keeps the list alive for the pointer that itemForPath returns.
        const QList<SimAppcastItem> items = SimAppcast::items(sim);
        if (const SimAppcastItem *item = itemForPath(items, request.path))
            return SimReply{.body = item->content, .contentType = "application/octet-stream"};
        return SimReply::error(404, QStringLiteral("Not found"), QStringLiteral("not_found"));
    });
    // A HEAD reply carries no body: the length is what the route announces.
    sim.routePrefix("HEAD", SimAppcast::kFilesPath, [&sim](const SimRequest &request) {
        const QList<SimAppcastItem> items = SimAppcast::items(sim);
        const SimAppcastItem *item = itemForPath(items, request.path);
        if (!item) {
            // as servers do: the length of the error page it would send
            const SimReply page = SimReply::error(404, QStringLiteral("Not found"), QStringLiteral("not_found"));
            return SimReply{.status = 404, .headers = {{"Content-Length", QByteArray::number(page.body.size())}}};
        }
        SimReply reply{.contentType = "application/octet-stream"};
        // The knob is absent by default, which reads as false, so the header is sent unless a test
        // turns it on with setHeadWithoutLength.
        if (!sim.state().value(kHeadWithoutLengthKey).toBool())
            reply.headers.append({"Content-Length", QByteArray::number(item->content.size())});
        return reply;
    });
}
} // namespace

// An unset key gives an invalid QVariant and therefore an empty list.
QList<SimAppcastItem> SimAppcast::items(const ServiceSim &sim)
{
    return sim.state().value(kItemsKey).value<QList<SimAppcastItem>>();
}

void SimAppcast::setItems(ServiceSim &sim, QList<SimAppcastItem> items)
{
    sim.state().insert(kItemsKey, QVariant::fromValue(std::move(items)));
}

void SimAppcast::setHeadWithoutLength(ServiceSim &sim, bool withoutLength)
{
    sim.state().insert(kHeadWithoutLengthKey, withoutLength);
}

QByteArray SimAppcast::publicKey(const ServiceSim &sim)
{
    return sim.state().value(kPublicKeyKey).toByteArray();
}

// The feed link and the download lookup both use this name, so changing it changes both together.
QString SimAppcast::fileName(const SimAppcastItem &item)
{
    return QStringLiteral("Varnhold-%1.bin").arg(item.version);
}

VARNHOLD_SIM_MODULE(installAppcast);
