#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/controls/AnimatedBorderModifier.h"
#include "resources/assets/PaletteTypes.h"

class QJSEngine;
class QQmlEngine;

// What a row's background draws: its fill, and its outline's colour and the width in points that the
// outline shows inside the row's edge.
struct ServerRowBackgroundLook
{
    Q_GADGET
    QML_VALUE_TYPE(serverRowBackgroundLook)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor line MEMBER line)
    Q_PROPERTY(double width MEMBER width)
public:
    QColor fill = Qt::transparent;
    QColor line = Qt::transparent;
    double width = 0;

    bool operator==(const ServerRowBackgroundLook &) const = default;
};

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
// The background of a state in `colors`, brighter under the pointer; a plain row shows one only there.
ServerRowBackgroundLook backgroundLook(Background background, bool hovered, const PaletteColors &colors);
// The name the list shows for a country: the Emirates by their full name.
QString countryDisplayNameInList(const QString &countryCode, const QString &apiCountry);

} // namespace ServerRowLook

// "ServerRowBackgrounds" in QML: the looks a row's background eases between. The view hands the
// palette's colours in, so that its bindings follow a change of appearance.
class ServerRowBackgrounds : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ServerRowBackgrounds *create(QQmlEngine *, QJSEngine *engine);

    Q_INVOKABLE ServerRowBackgroundLook look(ServerRowLook::Background background, bool hovered,
                                             const PaletteColors &colors) const
    {
        return ServerRowLook::backgroundLook(background, hovered, colors);
    }

private:
    ServerRowBackgrounds() = default;
};
