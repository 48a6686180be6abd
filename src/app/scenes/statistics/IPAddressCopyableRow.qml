import QtQuick
import Varnhold
import Varnhold.Resources

// The IP card's value: plain text, or, when copying is offered, a button with the copy symbol
// that turns into a check mark for two seconds after each click.
Item {
    id: root

    required property string ip
    required property bool showCopyButton
    readonly property bool copied: mark.copied
    readonly property bool hovered: root.showCopyButton && hover.hovered

    signal copy()

    implicitWidth: address.implicitWidth + (root.showCopyButton ? symbol.width + 6 : 0) + 12
    implicitHeight: 22

    CopiedMark {
        id: mark
    }
    Rectangle {
        objectName: "ipCopyHighlight"
        anchors.fill: parent
        radius: 5
        color: root.hovered ? Qt.alpha(Assets.colors.neutralFill, 0.12) : "transparent"
        border.width: 0.6
        border.color: root.hovered ? Qt.alpha(Assets.colors.neutralFill, 0.12) : "transparent"
    }
    Text {
        id: address

        objectName: root.objectName + "-text"
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - 12 - (root.showCopyButton ? symbol.width + 6 : 0))
        horizontalAlignment: Text.AlignLeft
        text: root.ip
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.showCopyButton ? Assets.colors.primaryText : Assets.colors.app_text_base
        font.family: Fonts.family
        font.pixelSize: 15
    }
    SymbolImage {
        id: symbol

        objectName: root.objectName + (root.copied ? "-copied" : "-copy")
        anchors.left: address.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showCopyButton
        width: 14
        height: 14
        name: root.copied ? "checkmark.circle.fill" : "square.on.square"
        color: root.copied ? Assets.colors.mainGreen : Assets.colors.primaryText
    }
    // the pointing hand comes and goes with the button; the window restores the cursor when the
    // pointer or the row leaves
    HoverHandler {
        id: hover

        enabled: root.showCopyButton
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        enabled: root.showCopyButton
        onTapped: {
            root.copy()
            mark.mark()
        }
    }
}
