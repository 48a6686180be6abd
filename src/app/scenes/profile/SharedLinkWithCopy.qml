import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The share link's field: the link elided in the middle and the copy mark; a click anywhere copies
// a usable link. Without one it is an empty field in a thin outline.
Item {
    id: root

    required property string link
    readonly property bool usable: root.link.length > 0

    // after each copy
    signal copied()

    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Assets.colors.linkBG
    }
    RowLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.usable

        Text {
            objectName: "referralLinkText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            Layout.leftMargin: 16
            text: root.link
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.pixelSize: 15
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
        CopyMark {
            Layout.leftMargin: 8
            Layout.rightMargin: 12
            copied: linkCopy.isCopied
        }
    }
    DashedRoundedOutline {
        objectName: "referralLinkOutline"
        anchors.fill: parent
        radius: 8
        lineWidth: root.usable ? 2 : 1
        lineColor: root.usable ? Assets.colors.copiedLinkBorder : Assets.colors.linkBORDER
    }
    CopyFeedback {
        id: linkCopy

        objectName: "linkCopyFeedback"
    }
    MouseArea {
        objectName: "referralLinkField"
        anchors.fill: parent
        onClicked: {
            if (!root.usable)
                return
            linkCopy.copy(root.link)
            root.copied()
        }
    }
}
