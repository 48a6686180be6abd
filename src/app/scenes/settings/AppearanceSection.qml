pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One section of the Appearance page: a header and a centred row of three picture cards.
Rectangle {
    id: root

    required property string title
    required property string description
    // {value, image, title, isSelected} per card
    required property var cards
    required property real spacing

    signal chosen(string value)

    implicitHeight: column.implicitHeight + 24
    radius: 5
    color: "transparent"

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 12
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: root.title
                color: Assets.colors.primaryText
                font.pixelSize: 15
                font.weight: Font.Medium
                font.letterSpacing: -0.43
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                Layout.fillWidth: true
                text: root.description
                color: Assets.colors.secondaryText
                font.pixelSize: 13
                font.letterSpacing: -0.08
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Row {
            Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
            Layout.topMargin: 4
            spacing: root.spacing

            Repeater {
                model: root.cards

                delegate: AppearanceCardView {
                    required property var modelData

                    objectName: "card-" + modelData.value
                    imageName: modelData.image
                    title: modelData.title
                    isSelected: modelData.isSelected
                    onAction: root.chosen(modelData.value)
                }
            }
        }
    }

    HairlineBorder {
        radius: parent.radius
    }
}
