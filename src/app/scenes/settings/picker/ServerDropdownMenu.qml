pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The default-location picker: a trigger naming the choice, which opens the popover of
// locations under it.
Item {
    id: root

    required property ServerPickerModel picker

    implicitWidth: trigger.implicitWidth
    implicitHeight: 44

    Row {
        id: trigger

        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Item {
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter

                FlagCircle {
                    objectName: "pickerTriggerFlag"
                    diameter: 18
                    visible: root.picker.state.triggerIcon === ServerPickerModel.FlagIcon
                    countryCode: root.picker.state.triggerFlagCode
                }
                SymbolImage {
                    id: symbol

                    readonly property bool fastest: root.picker.state.triggerIcon === ServerPickerModel.FastestIcon

                    objectName: "pickerTriggerSymbol"
                    anchors.centerIn: parent
                    width: symbol.fastest ? 18 : 15
                    height: symbol.width
                    visible: root.picker.state.triggerIcon !== ServerPickerModel.FlagIcon
                    name: symbol.fastest ? "bolt.horizontal.icloud.fill" : "globe"
                    color: symbol.fastest ? Assets.colors.skyBlue : Assets.colors.secondaryLabel
                }
            }
            Text {
                objectName: "pickerTriggerText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.picker.state.triggerText
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 13
            }
        }
        Rectangle {
            width: 18
            height: 18
            radius: 9
            anchors.verticalCenter: parent.verticalCenter
            color: Assets.colors.chevronCircle

            SymbolImage {
                objectName: "pickerChevron"
                anchors.centerIn: parent
                width: 8
                height: 11
                name: "chevron.up.chevron.down"
                color: Assets.colors.primaryLabel
                rotation: root.picker.state.isExpanded ? 180 : 0
            }
        }
    }
    // a press outside the open popover closes it and still reaches this area
    MouseArea {
        objectName: "pickerTrigger"
        anchors.fill: parent
        onClicked: root.picker.dispatchInput(ServerPickerModel.TapTrigger)
    }
    InstantPopoverAnchor {
        id: anchor

        anchors.fill: parent
        content: ServerDropdownContent {
            picker: root.picker
        }
        onIsPresentedChanged: {
            if (!anchor.isPresented)
                root.picker.dispatchInput(ServerPickerModel.PopoverClosed)
        }
    }
    // the anchor writes its flag itself when the popover closes, so it follows the model by hand
    Connections {
        function onStateChanged() {
            anchor.isPresented = root.picker.state.isExpanded
        }

        target: root.picker
    }
    Component.onCompleted: anchor.isPresented = root.picker.state.isExpanded
}
