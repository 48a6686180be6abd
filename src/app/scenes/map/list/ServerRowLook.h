#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/controls/AnimatedBorderModifier.h"

// What a server row's background and status mark show, first matching state first. The two
// orders differ on purpose: a selected row that is also connected has the selection's background
// and the connection's dot.
namespace ServerRowLook {
Q_NAMESPACE
QML_ELEMENT

enum Background { ConnectingBackground, SelectedBackground, PausedBackground, ConnectedBackground, PlainBackground };
Q_ENUM_NS(Background)
enum StatusMark { SpinnerMark, PausedDot, ConnectedDot, SelectedRing, NoMark };
Q_ENUM_NS(StatusMark)
// Size variants of a row; every row of the application is regular.
enum Style { Compact, Regular, Detailed };
Q_ENUM_NS(Style)

struct Flags
{
    bool isSelected = false;
    bool isConnected = false;
    bool isConnecting = false;
    bool isPaused = false;
    // every row of the application is made without it
    bool showLoadingIndicator = false;
};

Background background(const Flags &flags);
StatusMark statusMark(const Flags &flags);
// The ring around the flag: a paused location has the chosen ring too, not the paused one.
BorderAnimationState::Value flagRing(const Flags &flags);
// The name the list shows for a country: the Emirates by their full name.
QString countryDisplayNameInList(const QString &countryCode, const QString &apiCountry);

} // namespace ServerRowLook
