#pragma once

#include "platform/urlopener/UrlOpenerProtocol.h"

class UrlOpener final : public UrlOpenerProtocol
{
public:
    bool openUrl(const QUrl &url) override;
};
