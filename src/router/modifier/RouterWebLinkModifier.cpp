/*
 * Maps each received link value to an address and opens it through one process-wide opener that
 * setUrlOpener can replace.
 */
#include "router/modifier/RouterWebLinkModifier.h"

#include "platform/urlopener/UrlOpener.h"
#include "router/core/RouterWebLink.h"

namespace {
UrlOpenerProtocol *g_opener = nullptr;

UrlOpenerProtocol &urlOpener()
{
    static UrlOpener desktop;
    // A null g_opener falls back to the desktop opener, which is built on first use.
    return g_opener ? *g_opener : desktop;
}
} // namespace

RouterWebLinkModifier::RouterWebLinkModifier(LinkAddress getLink, QObject *parent)
    : QObject(parent)
    , m_getLink(std::move(getLink))
{
}

void RouterWebLinkModifier::receive(const QVariant &link)
{
    openAddress(m_getLink(link));
}

void RouterWebLinkModifier::openAddress(const QString &address)
{
    if (const auto url = RouterWebLink::absoluteUrl(address))
        urlOpener().openUrl(*url);
}

void RouterWebLinkModifier::setUrlOpener(UrlOpenerProtocol *opener)
{
    g_opener = opener;
}
