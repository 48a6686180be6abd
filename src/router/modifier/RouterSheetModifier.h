#pragma once

#include "router/modifier/RouterScreenModifier.h"

// Presents its screens as a sheet over the window (RouterSheet.qml draws it); the
// full-screen cover is one more instance, shown as a sheet too.
class RouterSheetModifier final : public RouterScreenModifier
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by RouterHost")
    Q_PROPERTY(bool isFullScreenCover READ isFullScreenCover CONSTANT)

public:
    RouterSheetModifier(bool isFullScreenCover, ScreenBuilder screen, DismissHandler onDismiss, QObject *parent);
    bool isFullScreenCover() const { return m_isFullScreenCover; }

private:
    const bool m_isFullScreenCover;
};
