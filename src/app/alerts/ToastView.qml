import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One toast: the type's symbol in its colour appears first, then the pill opens to its title
// and message; it fades out when hiding.
Item {
    id: root

    required property int type
    required property string title
    required property string message
    required property int phase

    readonly property bool shown: root.phase !== AnimationPhase.Initial && root.phase !== AnimationPhase.Hiding
    readonly property bool expanded: root.phase === AnimationPhase.Expanding || root.phase === AnimationPhase.Full
    readonly property real maximumWidth: 360
    readonly property real closedSize: 44
    // the texts' widths on one line, apart from how the pill lays them out; rounded up, as the
    // layout gives the texts whole points and a fraction short wraps the last word
    readonly property real openWidth: Math.min(root.maximumWidth,
                                               11 + 22 + 10 + Math.ceil(Math.max(titleWidth.advanceWidth, messageWidth.advanceWidth)) + 14)
    // 0 shows the symbol alone, 1 the whole toast; animated apart from the texts' widths, which
    // change as a removed toast is taken apart
    property real openness: root.expanded ? 1 : 0
    readonly property color tint: {
        switch (root.type) {
        case CustomAlertType.Success:
            return Assets.colors.mainGreen
        case CustomAlertType.Error:
            return Assets.colors.popUpRed
        case CustomAlertType.Warning:
            return Assets.colors.yellow
        }
        return Assets.colors.mainBlue
    }
    readonly property string symbol: {
        switch (root.type) {
        case CustomAlertType.Success:
            return "checkmark.circle.fill"
        case CustomAlertType.Error:
            return "xmark.circle.fill"
        case CustomAlertType.Warning:
            return "exclamationmark.triangle.fill"
        }
        return "info.circle.fill"
    }

    implicitWidth: pill.width
    implicitHeight: pill.height
    opacity: root.shown ? 1 : 0
    scale: root.phase === AnimationPhase.Initial ? 0.6 : 1

    Behavior on opacity {
        NumberAnimation {
            duration: 300
        }
    }
    TextMetrics {
        id: titleWidth

        font: title.font
        text: root.title
    }
    TextMetrics {
        id: messageWidth

        font: message.font
        text: root.message
    }
    Behavior on openness {
        NumberAnimation {
            duration: 450
            easing.type: Easing.OutBack
            easing.overshoot: 0.8
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: 450
            easing.type: Easing.OutBack
            easing.overshoot: 0.8
        }
    }

    SoftShadow {
        shape: pill
        offsetY: 4
        opacity: 0.15
    }
    Rectangle {
        id: pill

        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.closedSize + (root.openWidth - root.closedSize) * root.openness
        height: Math.max(root.closedSize, row.implicitHeight + 16)
        radius: root.closedSize / 2
        color: Assets.colors.popupBackground
        clip: true

        RowLayout {
            id: row

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 11
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            SymbolImage {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                Layout.alignment: Qt.AlignTop
                name: root.symbol
                color: root.tint
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                opacity: root.expanded ? 1 : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 250
                    }
                }

                Text {
                    id: title

                    objectName: "toastTitle"
                    Layout.fillWidth: true
                    text: root.title
                    color: Assets.colors.primaryText
                    elide: Text.ElideRight
                    font.family: Fonts.family
                    font.weight: Font.Medium
                    font.pixelSize: 13
                }
                Text {
                    id: message

                    objectName: "toastMessage"
                    Layout.fillWidth: true
                    text: root.message
                    color: Assets.colors.secondaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.family: Fonts.family
                    font.pixelSize: 12
                }
            }
        }

        HairlineBorder {
            radius: parent.radius
        }
    }
}
