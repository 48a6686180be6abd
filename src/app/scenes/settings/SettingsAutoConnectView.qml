pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The Auto-connect page: the switch, and the default location's row that holds the picker.
Flickable {
    id: root

    required property SettingsViewModel viewModel
    readonly property real horizontalInset: 10

    contentWidth: width
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // scrolls only when the content does not fit
    interactive: content.implicitHeight >= height

    ColumnLayout {
        id: content

        width: root.width
        spacing: 16

        SettingsPageTitle {
            title: Texts.autoconnect
            subtitle: Texts.automatically_connects_to
        }
        SettingsCardChrome {
            objectName: "autoConnectCard"
            Layout.fillWidth: true
            Layout.leftMargin: 0.6
            Layout.rightMargin: 0.6
            implicitHeight: rows.implicitHeight
            // the picker opens over whatever lies below
            z: 1000

            ColumnLayout {
                id: rows

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.horizontalInset
                anchors.rightMargin: root.horizontalInset
                spacing: 0

                SettingsRow {
                    symbol: "exclamationmark.lock.fill"
                    tileColor: Assets.colors.autoConnectTile
                    symbolColor: Assets.colors.autoConnectSymbol
                    title: SettingsTexts.autoConnectSwitcherTitle
                    fixedHeight: 56
                    ToggleSwitch {
                        objectName: "autoConnectSwitch"
                        isOn: root.viewModel.state.usingAutoConnect
                        onToggled: value => root.viewModel.write(SettingsViewModel.UsingAutoConnect, value)
                    }
                }
                SettingsRow {
                    symbol: "location.fill"
                    tileColor: Assets.colors.defaultLocationTile
                    symbolColor: Assets.colors.defaultLocationSymbol
                    title: SettingsTexts.connectTo
                    fixedHeight: 56
                    showSeparator: false
                    ServerDropdownMenu {
                        objectName: "defaultLocationPicker"
                        picker: root.viewModel.defaultLocationPicker
                    }
                }
            }
        }
    }
}
