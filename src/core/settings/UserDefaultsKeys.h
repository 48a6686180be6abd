#pragma once

// The settings store's keys, as `changed(key)` names them.
namespace UserDefaultsKeys {
inline constexpr char isAuthorized[] = "isAuthorized";
inline constexpr char isAutoConnect[] = "isAutoConnect";
inline constexpr char connectedCity[] = "connectedCity";
inline constexpr char ipAddress[] = "ipAddress";
inline constexpr char recentConnections[] = "recentConnections";
inline constexpr char appearance[] = "appearance";
inline constexpr char isExcludeLocalNetworks[] = "excludeLocalNetworks";
inline constexpr char isKillSwitchEnabled[] = "isKillSwitchEnabled";
inline constexpr char isLocalNetworkVisibility[] = "localNetworkVisibility";
inline constexpr char pausedServer[] = "pausedServer";
inline constexpr char pauseStartTime[] = "pauseStartTime";
inline constexpr char pauseMode[] = "pauseMode";
inline constexpr char preferredAutoConnectServer[] = "preferredAutoConnectServer";
inline constexpr char siriQuickConnectShortcut[] = "siriQuickConnectShortcut";
inline constexpr char siriDisconnectShortcut[] = "siriDisconnectShortcut";
inline constexpr char autoConnect[] = "autoConnect";
inline constexpr char currentGateway[] = "currentGateway";
inline constexpr char originalIPAddress[] = "originalIPAddress";
inline constexpr char defaultIPWithoutVPN[] = "defaultIPWithoutVPN";
inline constexpr char isNotificationsEnabled[] = "isNotificationsEnabled";
inline constexpr char storedState[] = "storedState";
inline constexpr char isAnalyticsEnabled[] = "analyticsConsent";
inline constexpr char deviceToken[] = "deviceToken";
inline constexpr char favoriteCityCodes[] = "favoriteCityCodes";
inline constexpr char favoriteCountryCodes[] = "favoriteCountryCodes";
inline constexpr char referralLink[] = "referralLink";
inline constexpr char iconPlacement[] = "iconPlacement";
inline constexpr char autoUpdateAppEnable[] = "autoUpdateAppEnable";
inline constexpr char trustedNetworksList[] = "trustedNetworksList";
} // namespace UserDefaultsKeys
