pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Varnhold
import Varnhold.Resources

// The diagnostic panel over the map: the live event log, newest at the bottom, with a clear
// and a close button. Hidden, it draws nothing and follows nothing; shown again, it lists every
// event recorded meanwhile. Its parent places it.
Item {
    id: root

    // shown while true; the close button asks the owner to set it false
    property bool isVisible: false
    property DebugEventListModel events: DebugEventListModel {}

    signal closeRequested()

    implicitWidth: 450
    implicitHeight: 350
    width: 450
    height: 350
    // fades in and out; a closing panel takes no clicks
    visible: root.isVisible || root.opacity > 0
    enabled: root.isVisible
    opacity: root.isVisible ? 1 : 0
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    Behavior on opacity {
        NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
    }

    Binding {
        target: root.events
        property: "shown"
        value: root.isVisible
    }

    // The offset that shows the newest row at the bottom.
    function newestOffset(): real {
        return Math.max(list.originY - list.topMargin,
                        list.originY + list.contentHeight + list.bottomMargin - list.height)
    }

    // Animates to the newest row: the list offers no animated positioning of its own.
    function scrollToNewest() {
        list.forceLayout()
        scroll.stop()
        scroll.from = list.contentY
        scroll.to = root.newestOffset()
        scroll.start()
    }

    Connections {
        target: root.events

        function onEventAppended() {
            root.scrollToNewest()
        }
    }

    SoftShadow {
        shape: panel
        offsetY: 4
    }
    Rectangle {
        id: panel

        objectName: "debugPanel"
        anchors.fill: parent
        radius: 12
        color: Assets.colors.debugPanelBackground

        Rectangle {
            id: header

            anchors.left: parent.left
            anchors.right: parent.right
            height: 44
            radius: 12
            color: Assets.colors.debugPanelHeader

            // squares the header's lower corners under the rounded top
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "VPN Debug Info"
                color: Assets.colors.debugPanelText
                font.pixelSize: 14
                font.bold: true
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    objectName: "debugPanelClear"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Clear"
                    color: root.events.accentColor
                    font.pixelSize: 12
                    font.weight: Font.Medium

                    TapHandler {
                        onTapped: root.events.clearLogs()
                    }
                }
                Rectangle {
                    objectName: "debugPanelClose"
                    width: 20
                    height: 20
                    radius: 10
                    color: Assets.colors.debugPanelDivider

                    SymbolImage {
                        anchors.fill: parent
                        anchors.margins: 5
                        name: "xmark"
                        color: Assets.colors.debugPanelText
                    }
                    TapHandler {
                        onTapped: root.closeRequested()
                    }
                }
            }
        }
        Column {
            objectName: "debugPanelPlaceholder"
            visible: root.events.count === 0
            anchors.centerIn: list
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No debug events yet."
                color: root.events.placeholderColor
                font.pixelSize: 14
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Start a VPN connection to see logs."
                color: Qt.alpha(root.events.placeholderColor, 0.8)
                font.pixelSize: 12
            }
        }
        ListView {
            id: list

            objectName: "debugEvents"
            visible: root.events.count > 0
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            topMargin: 8
            bottomMargin: 8
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // rows leaving at the top are reused for the newest at the bottom
            reuseItems: true
            model: root.events
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            delegate: DebugEventRowView {
                x: 16
                width: ListView.view.width - 32
                accentColor: root.events.accentColor
                durationColor: root.events.durationColor
            }

            NumberAnimation {
                id: scroll

                target: list
                property: "contentY"
                duration: 300
                easing.type: Easing.OutQuad
                // rows not yet made were only estimated: settle exactly on the newest one
                onFinished: list.contentY = root.newestOffset()
            }
        }
    }
}
