import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// A row of a panel list: icon tile, title, optional on/off text and a chevron. Its list owns
// one hover index for all rows, so at most one row is lit.
Rectangle {
    id: root

    required property string btnImage
    required property string btnTitle
    required property bool additionalParameters
    required property bool isMultifactorEnabled
    required property color iconBackgroundColor
    required property color iconTintColor
    required property size iconSize
    required property int index
    required property HoverIndex hoveredIndex

    signal tap()

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 63
    // the list's index may go before its rows when the list is torn down
    color: root.hoveredIndex && root.hoveredIndex.index === root.index ? Assets.colors.mBGFT2 : "transparent"

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            radius: 5
            color: root.iconBackgroundColor

            SymbolImage {
                anchors.centerIn: parent
                width: root.iconSize.width
                height: root.iconSize.height
                name: root.btnImage
                color: root.iconTintColor
            }
        }
        Text {
            text: root.btnTitle
            color: Assets.colors.app_text_base
            font.family: Fonts.family
            font.pixelSize: 15
        }
        Item {
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 14

            Text {
                objectName: "stateText"
                visible: root.additionalParameters
                text: root.isMultifactorEnabled ? Texts.on : Texts.off
                color: Assets.colors.secondaryText
                font.family: Fonts.family
                font.pixelSize: 15
            }
            SymbolImage {
                Layout.preferredWidth: 11
                Layout.preferredHeight: 18
                Layout.topMargin: 14
                Layout.bottomMargin: 14
                name: "chevron.right"
                mirror: Texts.mirrored
                color: Assets.colors.secondaryText
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        // a page torn down under the pointer may take the index first; its rows then leave last
        onEntered: root.hoveredIndex?.enter(root.index)
        onExited: root.hoveredIndex?.leave(root.index)
        onClicked: root.tap()
    }
}
