#pragma once

#include <QList>
#include <QUrl>

#include "platform/urlopener/UrlOpenerProtocol.h"

// Records the addresses it is asked to open instead of starting a browser.
class FakeUrlOpener final : public UrlOpenerProtocol
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return accepts;
    }
    QList<QUrl> opened;
    bool accepts = true;  // false: a desktop with no handler for the address
};
