#include "app/scenes/map/list/ServerRowLook.h"

#include "app/scenes/map/CountryGroup.h"

namespace ServerRowLook {

Background background(const Flags &flags)
{
    if (flags.isConnecting)
        return ConnectingBackground;
    if (flags.isSelected)
        return SelectedBackground;
    if (flags.isPaused)
        return PausedBackground;
    if (flags.isConnected)
        return ConnectedBackground;
    return PlainBackground;
}

StatusMark statusMark(const Flags &flags)
{
    if (flags.isConnecting && flags.showLoadingIndicator)
        return SpinnerMark;
    if (flags.isPaused)
        return PausedDot;
    if (flags.isConnected)
        return ConnectedDot;
    if (flags.isSelected)
        return SelectedRing;
    return NoMark;
}

BorderAnimationState::Value flagRing(const Flags &flags)
{
    if (!flags.showLoadingIndicator)
        return BorderAnimationState::Normal;
    if (flags.isConnecting)
        return BorderAnimationState::Animating;
    if (flags.isPaused || flags.isConnected)
        return BorderAnimationState::Selected;
    return BorderAnimationState::Normal;
}

QString countryDisplayNameInList(const QString &countryCode, const QString &apiCountry)
{
    return CountryGroup{apiCountry, countryCode, {}, false}.countryDisplayName();
}

} // namespace ServerRowLook
