pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The popover's strip of four tab shortcuts, laid over the foot of the connection panel.
Rectangle {
    id: root

    required property StatusBarTabs tabs

    objectName: "statusBarTabs"
    implicitWidth: 246
    implicitHeight: 52
    color: Assets.colors.app_base_bg

    HoverIndex {
        id: hoverIndex
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Assets.colors.separators
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 20

            Repeater {
                model: root.tabs.items

                delegate: NoPressEffectButtonStyle {
                    id: button

                    required property var modelData
                    readonly property bool lit: hoverIndex.index === modelData.tab

                    objectName: "statusBarTab-" + modelData.symbol
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    onHoveredChanged: button.hovered ? hoverIndex.enter(button.modelData.tab)
                                                     : hoverIndex.leave(button.modelData.tab)
                    onClicked: root.tabs.handleTabSelection(button.modelData.tab)

                    background: Rectangle {
                        radius: 6
                        color: Assets.colors.mainBlue
                        opacity: button.lit ? 0.15 : 0
                    }
                    contentItem: Item {
                        implicitWidth: 38.5
                        implicitHeight: 35

                        SymbolImage {
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            name: button.modelData.symbol
                            color: Assets.colors.primaryText
                        }
                    }
                }
            }
        }
    }
}
