#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "core/model/Options.h"

// The look of a button of the in-window card (QML reads enumerators capitalised).
namespace AlertButtonStyle {
Q_NAMESPACE
QML_ELEMENT
enum Value { Primary, Secondary, Cancel, Destructive };
Q_ENUM_NS(Value)
} // namespace AlertButtonStyle

// The colour of the card's symbol.
namespace AlertIconColor {
Q_NAMESPACE
QML_ELEMENT
enum Value { Blue, Orange, Red };
Q_ENUM_NS(Value)
} // namespace AlertIconColor

// How the card's buttons are laid out: stacked, side by side (cancelling first), or one.
namespace AlertButtonArrangement {
Q_NAMESPACE
QML_ELEMENT
enum Value { Column, Row, Single };
Q_ENUM_NS(Value)
} // namespace AlertButtonArrangement

// One in-window alert: what the card shows and the callbacks its buttons run. A copy shares the
// callbacks, which live as long as any copy does. Texts are read at each call.
class AlertState
{
    Q_GADGET
    QML_VALUE_TYPE(alertState)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString symbol READ symbol)
    Q_PROPERTY(AlertIconColor::Value iconColor READ iconColor)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString message READ message)
    Q_PROPERTY(AlertButtonArrangement::Value arrangement READ arrangement)
    // {title, style} per button, in order
    Q_PROPERTY(QVariantList buttons READ buttonList)
public:
    enum class Kind {
        autoConnect,
        autoConnectConfigurationChangeWarning,
        connectionError,
        autoConnectDisconnectWarning,
        autoConnectServerSwitchWarning,
        noInternet
    };

    struct Button
    {
        QString title;
        AlertButtonStyle::Value style;
        std::function<void()> action;  // none for a button that only closes the card
    };

    // A value type needs one; it is the lost connection, which carries nothing.
    AlertState() = default;
    static AlertState autoConnect(std::function<void(AutoConnectOption)> onMode);
    static AlertState autoConnectConfigurationChangeWarning(std::function<void()> onConfirm,
                                                            std::function<void()> onCancel);
    static AlertState connectionError(QString message);
    static AlertState autoConnectDisconnectWarning(std::function<void()> onConfirm, std::function<void()> onCancel);
    static AlertState autoConnectServerSwitchWarning(std::function<void()> onConfirm, std::function<void()> onCancel);
    static AlertState noInternet() { return {}; }

    Kind kind() const { return m_kind; }
    // The case's name: values of one case share it whatever they carry.
    QString id() const;
    QString symbol() const;
    AlertIconColor::Value iconColor() const;
    QString title() const;
    QString message() const;
    AlertButtonArrangement::Value arrangement() const;
    QList<Button> buttons() const;
    QVariantList buttonList() const;

    // Runs the callback of the button at `index`, if it has one (the card closes itself).
    Q_INVOKABLE void press(int index) const;

private:
    AlertState(Kind kind, std::function<void()> onConfirm, std::function<void()> onCancel);

    Kind m_kind = Kind::noInternet;
    QString m_message;
    std::function<void(AutoConnectOption)> m_onMode;
    std::function<void()> m_onConfirm;
    std::function<void()> m_onCancel;
};

Q_DECLARE_METATYPE(AlertState)
