#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/window/SettingsEntity.h"
#include "core/model/ServerGroups.h"

// The settings tab as drawn: one record, compared field by field. The QML side reads the
// presentation getters; the view model writes the fields.
struct SettingsViewModelState
{
    Q_GADGET
    QML_VALUE_TYPE(settingsState)
    Q_PROPERTY(int selectedTab READ selectedTabValue)
    Q_PROPERTY(QVariantList sideBarRows READ sideBarRows)
    Q_PROPERTY(QVariantList iconLocationCards READ iconLocationCards)
    Q_PROPERTY(QVariantList themeCards READ themeCards)
    Q_PROPERTY(bool usingAutoConnect MEMBER usingAutoConnect)
    Q_PROPERTY(bool collectMetricsIsOn MEMBER collectMetricsIsOn)
    Q_PROPERTY(bool isNetworkVisibilityOn MEMBER isNetworkVisibilityOn)
    Q_PROPERTY(bool isKillSwitchOn MEMBER isKillSwitchOn)
    Q_PROPERTY(bool autoCheckForUpdatesIsOn MEMBER autoCheckForUpdatesIsOn)
    Q_PROPERTY(bool updateAvailable MEMBER updateAvailable)
    Q_PROPERTY(QString updateVersion MEMBER updateVersion)
    Q_PROPERTY(bool launchOnStartup MEMBER launchOnStartup)
    Q_PROPERTY(bool isSignedIn MEMBER isSignedIn)
public:
    QList<SettingsEntity::Tabs> sideBarItems = SettingsEntity::allTabs();
    SettingsEntity::Tabs selectedTab = SettingsEntity::Tabs::general;
    SettingsEntity::AppIconLocation iconLocation = SettingsEntity::AppIconLocation::both;
    SettingsEntity::AppTheme appTheme = SettingsEntity::AppTheme::system;
    bool usingAutoConnect = false;
    bool collectMetricsIsOn = false;
    bool isNetworkVisibilityOn = false;
    bool isKillSwitchOn = true;
    bool autoCheckForUpdatesIsOn = false;
    bool updateAvailable = false;
    QString updateVersion;
    ServerDropdownSelection autoConnectionServer = ServerDropdownSelection::fastest();
    QList<ServerDropdownGroup> serverGroups;  // never a private location
    bool launchOnStartup = false;
    // The auth service's signed-in flag: signed out, the tab shows no page.
    bool isSignedIn = false;

    bool operator==(const SettingsViewModelState &) const = default;

private:
    int selectedTabValue() const { return SettingsEntity::rawValue(selectedTab); }
    // {tab, title, icon} per sidebar entry
    QVariantList sideBarRows() const;
    // {value, image, title, isSelected} per card, in the order shown
    QVariantList iconLocationCards() const;
    QVariantList themeCards() const;
};

// What the version title shows: the update's version, else the build's, else an em dash.
QString displayedVersion(const QString &updateVersion, const std::optional<QString> &bundleVersion);

// The space between three 136-wide appearance cards in a page `width` wide.
double cardSpacing(double width);
