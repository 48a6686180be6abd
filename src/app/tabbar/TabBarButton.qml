import QtQuick
import Varnhold
import Varnhold.Resources

// One icon button of the tab panel: a light blue layer while the pointer is over it, another
// over the icon while its tab is selected.
NoPressEffectButtonStyle {
    id: root

    required property int tab
    required property string iconTitle
    required property bool selected

    signal tabSelected(int tab)

    objectName: "tabButton-" + root.iconTitle
    implicitWidth: 38.5
    implicitHeight: 35
    onClicked: root.tabSelected(root.tab)

    contentItem: Item {
        Rectangle {
            objectName: "hoverLayer"
            anchors.fill: parent
            radius: 6
            color: Assets.colors.mainBlue
            opacity: 0.15
            visible: root.hovered
        }
        SymbolImage {
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: root.iconTitle.length > 0
            name: root.iconTitle
            color: root.selected ? Assets.colors.mainBlue : Assets.colors.primaryText
        }
        Rectangle {
            objectName: "selectionLayer"
            anchors.fill: parent
            radius: 4
            color: Assets.colors.mainBlue
            opacity: 0.15
            visible: root.selected
        }
    }
}
