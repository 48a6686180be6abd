pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The overview's control panel: a header and its rows, one lit at a time under the pointer.
ColumnLayout {
    id: root

    // {title, symbol, showsState, colours, action} per row
    required property var rows
    required property bool isMultifactorEnabled

    // the tapped row's OverViewAction as {kind, screeen}
    signal tapped(var action)

    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        spacing: 10

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: "Support & Security"
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.weight: Font.Medium
            font.pixelSize: 15
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: Texts.overview_view_subtitle
            color: Assets.colors.secondaryText
            font.family: Fonts.family
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: Math.ceil(rowColumn.implicitHeight)

        Column {
            id: rowColumn

            anchors.left: parent.left
            anchors.right: parent.right

            Repeater {
                model: root.rows

                delegate: Column {
                    id: entry

                    required property var modelData
                    required property int index

                    width: rowColumn.width

                    ControlPanelButtonContent {
                        objectName: "controlRow-" + entry.index
                        width: parent.width
                        btnImage: entry.modelData.symbol
                        btnTitle: entry.modelData.title
                        additionalParameters: entry.modelData.showsState
                        isMultifactorEnabled: root.isMultifactorEnabled
                        iconBackgroundColor: Assets.colors[entry.modelData.iconBackground]
                        iconTintColor: Assets.colors[entry.modelData.iconTint]
                        iconSize: Qt.size(21, 21)
                        index: entry.index
                        hoveredIndex: hoveredButtonIndex
                        onTap: {
                            if (entry.modelData.action)
                                root.tapped(entry.modelData.action)
                        }
                    }
                    Hairline {
                        width: parent.width
                        visible: entry.index < root.rows.length - 1
                    }
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 5
            color: "transparent"
            border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
            border.color: Assets.colors.separators
        }
    }
    HoverIndex {
        id: hoveredButtonIndex
    }
}
