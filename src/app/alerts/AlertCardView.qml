pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The in-window alert card over a dimmed backdrop. It grows in as it appears; a button runs its
// callback and closes the card, a click on the backdrop closes it with no callback. closed() comes
// once the exit has run.
Item {
    id: root

    required property alertState alertState
    property bool isVisible: false
    property bool dismissing: false

    signal closed()

    objectName: "alertCardView"

    function dismiss() {
        if (root.dismissing)
            return
        root.dismissing = true
        root.isVisible = false
        exit.start()
    }

    function press(index: int) {
        root.alertState.press(index)
        root.dismiss()
    }

    function fill(style) {
        switch (style) {
        case AlertButtonStyle.Primary:
            return Assets.colors.mainBlue
        case AlertButtonStyle.Secondary:
            // the control fill: it must stand out from the card in both appearances
            return Assets.colors.separators
        case AlertButtonStyle.Destructive:
            return Assets.colors.popUpRed
        }
        return "transparent"
    }

    function ink(style) {
        switch (style) {
        case AlertButtonStyle.Secondary:
            return Assets.colors.primaryText
        case AlertButtonStyle.Cancel:
            return Assets.colors.secondaryText
        }
        return Assets.colors.onAccent
    }

    function iconInk(iconColor) {
        switch (iconColor) {
        case AlertIconColor.Blue:
            return Assets.colors.mainBlue
        case AlertIconColor.Orange:
            return Assets.colors.alertOrange
        }
        return Assets.colors.popUpRed
    }

    Component.onCompleted: root.isVisible = true

    Timer {
        id: exit

        interval: 200
        onTriggered: root.closed()
    }
    Rectangle {
        objectName: "alertBackdrop"
        anchors.fill: parent
        color: Assets.colors.shadow
        opacity: 0.3

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.dismiss()
        }
    }
    Item {
        id: cardBox

        objectName: "alertCardBox"
        anchors.centerIn: parent
        width: card.width
        height: card.height
        scale: root.isVisible ? 1 : 0.8
        opacity: root.isVisible ? 1 : 0

        Behavior on scale {
            NumberAnimation {
                duration: root.isVisible ? 300 : 200
                easing.type: root.isVisible ? Easing.OutQuad : Easing.InQuad
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: root.isVisible ? 300 : 200
                easing.type: root.isVisible ? Easing.OutQuad : Easing.InQuad
            }
        }

        SoftShadow {
            shape: card
        }
        Rectangle {
            id: card

            objectName: "alertCard"
            width: Math.min(400, root.width - 48)
            height: content.implicitHeight
            radius: 12
            color: Assets.colors.popupBackground

            // the card takes its own clicks: only the backdrop closes it
            MouseArea {
                anchors.fill: parent
            }
            ColumnLayout {
                id: content

                width: parent.width
                spacing: 0

                SymbolImage {
                    objectName: "alertIcon"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 24
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    name: root.alertState.symbol
                    color: root.iconInk(root.alertState.iconColor)
                }
                Text {
                    objectName: "alertTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.alertState.title
                    color: Assets.colors.primaryText
                    font.family: Fonts.family
                    font.weight: Font.DemiBold
                    font.pixelSize: 18
                }
                Text {
                    objectName: "alertMessage"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.alertState.message
                    color: Assets.colors.secondaryText
                    font.family: Fonts.family
                    font.pixelSize: 14
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 20
                    Layout.preferredHeight: 1
                    color: Assets.colors.separators
                }
                GridLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    Layout.bottomMargin: 24
                    columns: root.alertState.arrangement === AlertButtonArrangement.Row ? 2 : 1
                    columnSpacing: 12
                    rowSpacing: 8

                    Repeater {
                        model: root.alertState.buttons

                        delegate: NoPressEffectButtonStyle {
                            id: button

                            required property var modelData
                            required property int index

                            objectName: "alertButton" + index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 36
                            onClicked: root.press(button.index)

                            contentItem: Rectangle {
                                radius: 8
                                color: root.fill(button.modelData.style)

                                Text {
                                    anchors.fill: parent
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    // a long label (a translation) shrinks before it is cut
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 11
                                    elide: Text.ElideRight
                                    text: button.modelData.title
                                    color: root.ink(button.modelData.style)
                                    font.family: Fonts.family
                                    font.weight: Font.Medium
                                    font.pixelSize: 14
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
