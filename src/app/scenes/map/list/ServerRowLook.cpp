/*
 * Decides how a server row looks from its state flags: which background and status mark win when
 * several flags hold, the flag's ring, and each background's colours and outline width from the
 * palette. The QML singleton ServerRowBackgrounds exposes backgroundLook, with one static instance
 * handed to each engine.
 */
#include "app/scenes/map/list/ServerRowLook.h"

#include "app/scenes/map/CountryGroup.h"
#include "resources/qml/EngineShared.h"

namespace {

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// A state's tone fills the row and draws its outline at twice the fill's strength.
ServerRowBackgroundLook toneLook(const QColor &tone, float fillAlpha, double width)
{
    return {withAlpha(tone, fillAlpha), withAlpha(tone, 2 * fillAlpha), width};
}

// An outline stroked on the row's edge: the row's rounded clip leaves its inner half.
constexpr double strokedOnEdge(double lineWidth)
{
    // A 1.0-point stroke centred on the edge shows 0.5 points inside the row, so the stored width
    // is that visible half.
    return lineWidth / 2;
}

}  // namespace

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
    // The spinner needs both flags. A connecting row without the loading indicator falls through
    // to the paused, connected or selected marks.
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

ServerRowBackgroundLook backgroundLook(Background background, bool hovered, const PaletteColors &colors)
{
    switch (background) {
    case PlainBackground:
        if (!hovered)
            return {};
        // A hovered plain row gets a faint blue fill, another blue outline and a fixed half-point
        // width, without strokedOnEdge.
        return {withAlpha(colors.systemBlue, 0.08f), colors.mainBlue, 0.5};
    case ConnectedBackground:
        return toneLook(colors.systemGreen, hovered ? 0.2f : 0.1f, 0.5);
    case SelectedBackground:
        // Hovered and selected gives fill alpha 0.25, outline alpha 0.5 and a visible width of
        // 0.75.
        return toneLook(colors.systemAccent, hovered ? 0.25f : 0.15f, strokedOnEdge(hovered ? 1.5 : 1.0));
    case ConnectingBackground:
    case PausedBackground:
        // Connecting and paused leave the switch to share the orange look below, which also
        // catches any value outside the enum.
        break;
    }
    return toneLook(colors.systemOrange, hovered ? 0.2f : 0.1f, strokedOnEdge(hovered ? 1.5 : 1.0));
}

QString countryDisplayNameInList(const QString &countryCode, const QString &apiCountry)
{
    // A temporary CountryGroup built from the two names, used only for its display-name rule.
    return CountryGroup{apiCountry, countryCode, {}, false}.countryDisplayName();
}

} // namespace ServerRowLook

ServerRowBackgrounds *ServerRowBackgrounds::create(QQmlEngine *, QJSEngine *engine)
{
    static ServerRowBackgrounds instance;
    return sharedWithEngine(instance, engine);
}
