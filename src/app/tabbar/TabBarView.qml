pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The main window's tab bar: the screen of the current tab over the tab panel.
Screen {
    id: root

    required property TabBarManager tabManager
    required property var items
    required property var screens

    objectName: "tabBar"

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.app_base_bg
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: screenArea

            objectName: "tabScreens"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Component.onCompleted: {
                root.screens.forEach((screen, index) => {
                    screen.parent = screenArea
                    screen.anchors.fill = screenArea
                    screen.visible = Qt.binding(() => root.tabManager.currentTab === index)
                })
            }
        }
        Rectangle {
            objectName: "tabPanel"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
            implicitWidth: buttons.implicitWidth + 16
            implicitHeight: 52
            radius: 26
            color: Assets.colors.bgForTables

            Row {
                id: buttons

                anchors.centerIn: parent
                spacing: 8

                Repeater {
                    model: root.items

                    delegate: Rectangle {
                        id: button

                        required property var modelData
                        readonly property bool selected: root.tabManager.currentTab === modelData.tab

                        objectName: "tabButton-" + modelData.name
                        width: 56
                        height: 40
                        radius: 20
                        color: "transparent"

                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: Assets.colors.mainBlue
                            opacity: button.selected ? 0.18 : 0
                        }
                        Image {
                            anchors.centerIn: parent
                            source: button.modelData.icon
                            sourceSize.width: 22
                            sourceSize.height: 22
                            opacity: button.selected ? 1 : 0.6
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.tabManager.currentTab = button.modelData.tab
                        }
                    }
                }
            }
        }
    }
}
