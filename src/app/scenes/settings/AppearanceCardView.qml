import QtQuick
import Varnhold.Resources

// A picture with its title, outlined while it is the current choice; a click always reports.
Column {
    id: root

    required property string imageName
    required property string title
    required property bool isSelected

    signal action()

    spacing: 12

    Item {
        width: 136
        height: 99

        Image {
            anchors.fill: parent
            source: Assets.image(root.imageName)
            // the settings tab is made at start, out of sight: its pictures need not hold up the first frame
            asynchronous: true
            sourceSize.width: 136
            sourceSize.height: 99
            fillMode: Image.PreserveAspectFit
        }
        Rectangle {
            objectName: "outline"
            anchors.fill: parent
            radius: 8
            color: "transparent"
            border.width: 2
            border.color: root.isSelected ? Assets.colors.systemBlue : "transparent"
        }
    }
    // wraps inside the card: a longer title (Arabic, say) would push the third card out
    Text {
        width: 136
        text: root.title
        wrapMode: Text.WordWrap
        color: root.isSelected ? Assets.colors.primaryText : Assets.colors.secondaryText
        font.pixelSize: 15
        font.weight: root.isSelected ? Font.DemiBold : Font.Normal
        font.letterSpacing: root.isSelected ? -0.43 : 0
        horizontalAlignment: Text.AlignHCenter
    }
    TapHandler {
        onTapped: root.action()
    }
}
