pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The General page: six settings on one card, then the version and its update.
Flickable {
    id: root

    required property SettingsViewModel viewModel

    contentWidth: width
    contentHeight: content.implicitHeight + 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    ColumnLayout {
        id: content

        width: root.width
        spacing: 16

        SettingsPageTitle {
            title: SettingsTexts.generalTitle
            subtitle: SettingsTexts.generalSubtitle
        }
        SettingsCardChrome {
            objectName: "mainSettingsCard"
            Layout.fillWidth: true
            Layout.leftMargin: 0.6
            Layout.rightMargin: 0.6
            implicitHeight: rows.implicitHeight

            ColumnLayout {
                id: rows

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 0

                SettingsRow {
                    symbol: "power.circle"
                    tileColor: Assets.colors.settingsGreenTile
                    symbolColor: Assets.colors.settingsGreenSymbol
                    title: SettingsTexts.launchOnStartup
                    ToggleSwitch {
                        objectName: "launchOnStartupSwitch"
                        isOn: root.viewModel.state.launchOnStartup
                        onToggled: value => root.viewModel.write(SettingsViewModel.LaunchOnStartup, value)
                    }
                }
                SettingsRow {
                    symbol: "server.rack"
                    tileColor: Assets.colors.settingsBlueTile
                    symbolColor: Assets.colors.iconBlue
                    title: SettingsTexts.vpnProtocol
                    Text {
                        text: Texts.ikev2
                        color: Assets.colors.primaryText
                        font.pixelSize: 15
                    }
                }
                SettingsRow {
                    symbol: "eyeglasses.slash"
                    tileColor: Assets.colors.settingsTealTile
                    symbolColor: Assets.colors.settingsTealSymbol
                    title: Texts.remain_invisible_local_network
                    description: Texts.local_network_description
                    ToggleSwitch {
                        objectName: "networkVisibilitySwitch"
                        isOn: root.viewModel.state.isNetworkVisibilityOn
                        onToggled: value => root.viewModel.write(SettingsViewModel.IsNetworkVisibilityOn, value)
                    }
                }
                SettingsRow {
                    symbol: "wifi.slash"
                    tileColor: Assets.colors.settingsBlueTile
                    symbolColor: Assets.colors.iconBlue
                    title: Texts.kill_switch
                    description: Texts.kill_switch_description
                    ToggleSwitch {
                        objectName: "killSwitchSwitch"
                        enabled: false
                        isOn: root.viewModel.state.isKillSwitchOn
                    }
                }
                SettingsRow {
                    symbol: "speaker.wave.2.bubble"
                    tileColor: Assets.colors.settingsPurpleTile
                    symbolColor: Assets.colors.settingsPurpleSymbol
                    title: Texts.make_varnhold_better
                    description: Texts.contribute_description
                    ToggleSwitch {
                        objectName: "collectMetricsSwitch"
                        isOn: root.viewModel.state.collectMetricsIsOn
                        onToggled: value => root.viewModel.write(SettingsViewModel.CollectMetricsIsOn, value)
                    }
                }
                SettingsRow {
                    symbol: "arrow.trianglehead.2.clockwise.rotate.90.icloud.fill"
                    tileColor: Assets.colors.settingsBlueTile
                    symbolColor: Assets.colors.iconBlue
                    title: Texts.automatically_check_updates
                    showSeparator: false
                    ToggleSwitch {
                        objectName: "autoCheckForUpdatesSwitch"
                        isOn: root.viewModel.state.autoCheckForUpdatesIsOn
                        onToggled: value => root.viewModel.write(SettingsViewModel.AutoCheckForUpdatesIsOn, value)
                    }
                }
            }
        }
        SettingsUpdateCard {
            Layout.fillWidth: true
            Layout.leftMargin: 0.6
            Layout.rightMargin: 0.6
            viewModel: root.viewModel
        }
    }
}
