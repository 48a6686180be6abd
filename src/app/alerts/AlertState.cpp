/*
 * Builds the in-window alerts and derives everything a card shows from the alert's kind. The
 * factories set the kind and keep the message or callbacks that kind uses; every getter switches
 * on the kind and reads localized texts anew. buttons builds the list with its callbacks on each
 * call. buttonList passes QML only titles and styles, and press rebuilds the same list to run a
 * button by position, so the two must keep the same order.
 */
#include "app/alerts/AlertState.h"

#include <QVariantMap>
#include <utility>

#include "text/TextCatalog.h"

// Private: only the factories choose the kind, so each kind gets the fields it reads.
AlertState::AlertState(Kind kind, std::function<void()> onConfirm, std::function<void()> onCancel)
    : m_kind(kind)
    , m_onConfirm(std::move(onConfirm))
    , m_onCancel(std::move(onCancel))
{
}

AlertState AlertState::autoConnect(std::function<void(AutoConnectOption)> onMode)
{
    // The mode callback is set after construction because the shared constructor takes only
    // confirm and cancel callbacks.
    AlertState state(Kind::autoConnect, {}, {});
    state.m_onMode = std::move(onMode);
    return state;
}

AlertState AlertState::autoConnectConfigurationChangeWarning(std::function<void()> onConfirm,
                                                             std::function<void()> onCancel)
{
    return AlertState(Kind::autoConnectConfigurationChangeWarning, std::move(onConfirm), std::move(onCancel));
}

AlertState AlertState::connectionError(QString message)
{
    AlertState state(Kind::connectionError, {}, {});
    state.m_message = std::move(message);
    return state;
}

AlertState AlertState::autoConnectDisconnectWarning(std::function<void()> onConfirm, std::function<void()> onCancel)
{
    return AlertState(Kind::autoConnectDisconnectWarning, std::move(onConfirm), std::move(onCancel));
}

AlertState AlertState::autoConnectServerSwitchWarning(std::function<void()> onConfirm, std::function<void()> onCancel)
{
    return AlertState(Kind::autoConnectServerSwitchWarning, std::move(onConfirm), std::move(onCancel));
}

QString AlertState::id() const
{
    switch (m_kind) {
    case Kind::autoConnect:
        return QStringLiteral("autoConnect");
    case Kind::autoConnectConfigurationChangeWarning:
        return QStringLiteral("autoConnectConfigurationChangeWarning");
    case Kind::connectionError:
        return QStringLiteral("connectionError");
    case Kind::autoConnectDisconnectWarning:
        return QStringLiteral("autoConnectDisconnectWarning");
    case Kind::autoConnectServerSwitchWarning:
        return QStringLiteral("autoConnectServerSwitchWarning");
    case Kind::noInternet:
        return QStringLiteral("noInternet");
    }
    // Only a value outside the enumeration gets past the switch.
    return {};
}

// Names of symbol images; the three warnings share one.
QString AlertState::symbol() const
{
    switch (m_kind) {
    case Kind::autoConnect:
        return QStringLiteral("gear");
    case Kind::connectionError:
        return QStringLiteral("exclamationmark.triangle");
    case Kind::noInternet:
        return QStringLiteral("wifi.slash");
    case Kind::autoConnectConfigurationChangeWarning:
    case Kind::autoConnectDisconnectWarning:
    case Kind::autoConnectServerSwitchWarning:
        return QStringLiteral("gear.badge.questionmark");
    }
    return {};
}

AlertIconColor::Value AlertState::iconColor() const
{
    switch (m_kind) {
    case Kind::autoConnect:
        return AlertIconColor::Blue;
    case Kind::connectionError:
    case Kind::noInternet:
        return AlertIconColor::Red;
    case Kind::autoConnectConfigurationChangeWarning:
    case Kind::autoConnectDisconnectWarning:
    case Kind::autoConnectServerSwitchWarning:
        return AlertIconColor::Orange;
    }
    return AlertIconColor::Red;
}

QString AlertState::title() const
{
    const LocalizableTable texts = R::string().localizable();
    switch (m_kind) {
    case Kind::autoConnect:
        return texts.autoconnect_settings().text();
    case Kind::autoConnectConfigurationChangeWarning:
        return texts.attention().text();
    case Kind::connectionError:
        return texts.connection_failed().text();
    case Kind::autoConnectDisconnectWarning:
        return texts.autoconnect_is_enabled().text();
    case Kind::autoConnectServerSwitchWarning:
        return texts.autoconnect_is_active().text();
    case Kind::noInternet:
        return texts.no_internet_connection().text();
    }
    return {};
}

QString AlertState::message() const
{
    const LocalizableTable texts = R::string().localizable();
    switch (m_kind) {
    case Kind::autoConnect:
        return texts.choose_when_vpn_should_connect_automatically().text();
    case Kind::autoConnectConfigurationChangeWarning:
        return texts.autoconnect_restart_required().text();
    case Kind::connectionError:
        // The only kind whose message comes from the raiser rather than the text catalog; an empty
        // one stays empty.
        return m_message;
    case Kind::autoConnectDisconnectWarning:
        return texts.alert_state_1().text();
    case Kind::autoConnectServerSwitchWarning:
        return texts.alert_state_2().text();
    case Kind::noInternet:
        return texts.check_internet_connection().text();
    }
    return {};
}

AlertButtonArrangement::Value AlertState::arrangement() const
{
    switch (m_kind) {
    case Kind::autoConnect:
        return AlertButtonArrangement::Column;
    case Kind::connectionError:
    case Kind::noInternet:
        return AlertButtonArrangement::Single;
    case Kind::autoConnectConfigurationChangeWarning:
    case Kind::autoConnectDisconnectWarning:
    case Kind::autoConnectServerSwitchWarning:
        return AlertButtonArrangement::Row;
    }
    return AlertButtonArrangement::Single;
}

QList<AlertState::Button> AlertState::buttons() const
{
    const LocalizableTable texts = R::string().localizable();
    // Wraps onMode with a fixed option so each button gets a plain callback; with no onMode the
    // button gets none and pressing it does nothing.
    const auto mode = [onMode = m_onMode](AutoConnectOption option) -> std::function<void()> {
        if (!onMode)
            return {};
        return [onMode, option] { onMode(option); };
    };
    switch (m_kind) {
    case Kind::autoConnect:
        // For example, the second button calls onMode(onWiFi), and the third only closes the card.
        return {{texts.always().text(), AlertButtonStyle::Primary, mode(AutoConnectOption::always)},
                {texts.on_wifi_only().text(), AlertButtonStyle::Secondary, mode(AutoConnectOption::onWiFi)},
                {texts.cancel().text(), AlertButtonStyle::Cancel, {}}};
    case Kind::autoConnectConfigurationChangeWarning:
        // The cancelling callback comes first, as the Row arrangement of these three kinds
        // expects.
        return {{texts.cancel().text(), AlertButtonStyle::Secondary, m_onCancel},
                {texts.ok().text(), AlertButtonStyle::Primary, m_onConfirm}};
    case Kind::autoConnectDisconnectWarning:
        return {{texts.keep_autoconnect().text(), AlertButtonStyle::Secondary, m_onCancel},
                {texts.disable_autoconnect().text(), AlertButtonStyle::Destructive, m_onConfirm}};
    case Kind::autoConnectServerSwitchWarning:
        return {{texts.cancel().text(), AlertButtonStyle::Secondary, m_onCancel},
                {texts.open_settings().text(), AlertButtonStyle::Primary, m_onConfirm}};
    case Kind::connectionError:
    case Kind::noInternet:
        // An OK with no callback: these cards only close.
        return {{texts.ok().text(), AlertButtonStyle::Primary, {}}};
    }
    return {};
}

QVariantList AlertState::buttonList() const
{
    QVariantList list;
    // Styles go out as plain ints, the enumerator values QML reads; actions stay on the C++ side.
    for (const Button &button : buttons())
        list.append(QVariantMap{{QStringLiteral("title"), button.title}, {QStringLiteral("style"), int(button.style)}});
    return list;
}

void AlertState::press(int index) const
{
    // Rebuilt here, so the index refers to the same order buttonList gave; indices that are
    // negative or past the end do nothing.
    const QList<Button> all = buttons();
    if (index < 0 || index >= all.size())
        return;
    if (const auto &action = all.at(index).action)
        action();
}
