#pragma once

class QQuickItem;

// Builds one tab's screen, already under its router and in its navigation stack.
class TabScreenBuilderProtocol
{
public:
    virtual ~TabScreenBuilderProtocol() = default;
    // A new screen each call; the caller owns it.
    virtual QQuickItem *build() = 0;
};
