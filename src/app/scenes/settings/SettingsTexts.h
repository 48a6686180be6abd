/*
 * Gives QML one singleton, "SettingsTexts", holding the settings tab's fixed texts. Each property
 * is CONSTANT with no change signal, and its static getter forwards to SettingsEntity::Strings.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/window/SettingsEntity.h"

// "SettingsTexts" in QML: the tab's texts that are read once and kept for the process.
class SettingsTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString generalTitle READ generalTitle CONSTANT)
    Q_PROPERTY(QString generalSubtitle READ generalSubtitle CONSTANT)
    Q_PROPERTY(QString launchOnStartup READ launchOnStartup CONSTANT)
    Q_PROPERTY(QString vpnProtocol READ vpnProtocol CONSTANT)
    Q_PROPERTY(QString autoConnectSwitcherTitle READ autoConnectSwitcherTitle CONSTANT)
    Q_PROPERTY(QString connectTo READ connectTo CONSTANT)
public:
    using QObject::QObject;

    // The General page's texts come first, then the Auto-connect page's two.
    static QString generalTitle() { return SettingsEntity::Strings::General::title(); }
    static QString generalSubtitle() { return SettingsEntity::Strings::General::subtitile(); }
    static QString launchOnStartup() { return SettingsEntity::Strings::General::launchOnStartup(); }
    static QString vpnProtocol() { return SettingsEntity::Strings::General::vpnProtocol(); }
    static QString autoConnectSwitcherTitle() { return SettingsEntity::Strings::AutoConnect::autoConnectSwitcherTitle(); }
    static QString connectTo() { return SettingsEntity::Strings::AutoConnect::connectTo(); }
};
