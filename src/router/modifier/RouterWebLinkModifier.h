#pragma once

#include <QObject>
#include <QVariant>
#include <functional>

class UrlOpenerProtocol;

// Opens the address of each link value in the browser; an address that is not an absolute
// URL (the empty one, say) is dropped, and the opener's answer is not reported.
class RouterWebLinkModifier final : public QObject
{
    Q_OBJECT

public:
    using LinkAddress = std::function<QString(const QVariant &)>;

    RouterWebLinkModifier(LinkAddress getLink, QObject *parent);
    void receive(const QVariant &link);

    // The opener every web-link handler uses; the desktop's until one is set, null restores it.
    static void setUrlOpener(UrlOpenerProtocol *opener);
    // Opens `address` through that opener when it is an absolute URL; drops it otherwise.
    static void openAddress(const QString &address);

private:
    LinkAddress m_getLink;
};
