/*
 * Adds only the fixed cover flag to the shared screen state; everything else comes from the base.
 */
#include "router/modifier/RouterSheetModifier.h"

RouterSheetModifier::RouterSheetModifier(bool isFullScreenCover, ScreenBuilder screen, DismissHandler onDismiss,
                                         QObject *parent)
    : RouterScreenModifier(std::move(screen), std::move(onDismiss), parent)
    , m_isFullScreenCover(isFullScreenCover)
{
}
