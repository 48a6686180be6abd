pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The popover of the default-location picker: a search field over the list of locations, on a
// rounded card with a soft shadow. Made afresh at each opening, so the list starts at its top.
Item {
    id: root

    required property ServerPickerModel picker

    implicitWidth: 250
    implicitHeight: 360 + 8
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    SoftShadow {
        shape: card
        offsetY: 4
        opacity: 0.25
    }
    Rectangle {
        id: card

        anchors.fill: parent
        radius: 8
        color: Assets.colors.app_base_bg

        Item {
            id: searchBar

            y: 4
            width: parent.width
            height: 6 + field.height + 10

            SymbolImage {
                id: magnifier

                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: field.verticalCenter
                width: 14
                height: 14
                name: "magnifyingglass"
                color: Assets.colors.secondaryLabel
            }
            TextInput {
                id: field

                objectName: "pickerSearch"
                anchors.left: magnifier.right
                anchors.leftMargin: 5
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 6
                clip: true
                focus: true
                color: Assets.colors.primaryText
                selectionColor: Assets.colors.mainBlue
                font.family: Fonts.family
                font.pixelSize: 13
                horizontalAlignment: TextInput.AlignLeft
                onTextEdited: root.picker.dispatchInput(ServerPickerModel.ChangeSearchText, field.text)

                Text {
                    anchors.fill: parent
                    visible: field.text.length === 0
                    text: Texts.search_servers
                    color: Assets.colors.secondaryText
                    font: field.font
                    horizontalAlignment: field.horizontalAlignment
                    elide: Text.ElideRight
                }
            }
            Hairline {
                anchors.bottom: parent.bottom
                width: parent.width
                color: Assets.colors.separator
            }
        }
        ListView {
            id: list

            objectName: "pickerList"
            anchors.top: searchBar.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            width: parent.width
            clip: true
            model: root.picker.rows
            topMargin: 6
            bottomMargin: 8
            delegate: ServerDropdownRow {
                width: list.width
                picker: root.picker
            }

            // placed in the list's content
            ScrollBounceDisabler {
            }
        }

        HairlineBorder {
            radius: parent.radius
            lineColor: Assets.colors.separator
        }
    }
}
