pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// A row that lights up under the pointer and chooses a location: the fastest server, a
// one-city country, a city of an unfolded country, or a country with its count and unfold button.
Item {
    id: root

    required property ServerPickerModel picker
    required property int kind
    required property string title
    required property string subtitle
    required property string countryCode
    required property string hoverId
    required property bool isMarked

    readonly property bool lit: root.hoverId !== "" && root.picker.state.hoveredItem === root.hoverId

    readonly property bool isCountry: root.kind === ServerPickerRowKind.Country
    readonly property bool isFastest: root.kind === ServerPickerRowKind.Fastest

    signal chosen()
    signal toggled()

    implicitHeight: root.isFastest ? 30 : 48

    Rectangle {
        id: highlight

        x: 6
        width: parent.width - 12
        height: parent.height
        radius: 5
        color: root.lit ? Qt.alpha(Assets.colors.systemBlue, 0.08) : "transparent"

        // a MouseArea moved under a resting pointer (the popover being placed) can stay hovered for good
        HoverHandler {
            id: hover

            onHoveredChanged: root.picker.dispatchInput(hover.hovered ? ServerPickerModel.HoverEntered
                                                                      : ServerPickerModel.HoverLeft, root.hoverId)
        }
        MouseArea {
            objectName: root.hoverId !== "" ? "pickerHover_" + root.hoverId : ""
            anchors.fill: parent
            onClicked: {
                if (!root.isCountry)
                    root.chosen()
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: root.isFastest ? 12 : root.kind === ServerPickerRowKind.City ? 16 : 8
                anchors.rightMargin: 12
                spacing: root.isCountry ? 0 : 10

                // the name part of a country chooses its first city
                MouseArea {
                    id: nameArea

                    objectName: root.isCountry ? "pickerName_" + root.countryCode : ""
                    // its natural width while there is room; a long name is cut short
                    Layout.fillWidth: true
                    Layout.preferredWidth: icon.implicitWidth + lead.spacing + Math.max(titleText.implicitWidth, subtitleText.implicitWidth) + 1
                    Layout.minimumWidth: icon.implicitWidth + lead.spacing + 20
                    Layout.fillHeight: true
                    enabled: root.isCountry
                    onClicked: root.chosen()

                    Row {
                        id: lead

                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: root.isCountry ? 8 : 10

                        PickerRowIcon {
                            id: icon

                            anchors.verticalCenter: parent.verticalCenter
                            kind: root.kind
                            countryCode: root.countryCode
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1

                            Text {
                                id: titleText

                                width: Math.min(titleText.implicitWidth, nameArea.width - icon.width - lead.spacing - 1)
                                text: root.title
                                color: Assets.colors.primaryText
                                font.family: Fonts.family
                                font.pixelSize: 13
                                font.letterSpacing: -0.43
                                elide: Text.ElideRight
                            }
                            Text {
                                id: subtitleText

                                width: Math.min(subtitleText.implicitWidth, nameArea.width - icon.width - lead.spacing - 1)
                                visible: root.kind === ServerPickerRowKind.SingleServer
                                text: subtitleText.visible ? root.subtitle : ""
                                color: Assets.colors.secondaryText
                                font.family: Fonts.family
                                font.pixelSize: 11
                                font.letterSpacing: -0.43
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
                Text {
                    objectName: root.isCountry ? "pickerCount_" + root.countryCode : ""
                    visible: root.isCountry
                    text: root.subtitle
                    color: Assets.colors.secondaryLabel
                    font.family: Fonts.family
                    font.pixelSize: 10
                    font.letterSpacing: -0.43

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.toggled()
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: root.isCountry ? 6 : 0
                }
                NoPressEffectButtonStyle {
                    objectName: root.isCountry ? "pickerUnfold_" + root.countryCode : ""
                    visible: root.isCountry
                    Layout.fillHeight: true
                    Layout.maximumHeight: 28
                    Layout.rightMargin: -6
                    leftPadding: 6
                    rightPadding: 6
                    onClicked: root.toggled()
                    contentItem: SymbolImage {
                        implicitWidth: 16
                        implicitHeight: 16
                        name: "ellipsis"
                        color: Assets.colors.systemAccent
                    }
                }
                Rectangle {
                    objectName: "pickerMark"
                    visible: root.isMarked
                    Layout.preferredWidth: 8
                    Layout.preferredHeight: 8
                    radius: 4
                    color: Assets.colors.systemGreen
                }
            }
        }

        HairlineBorder {
            radius: parent.radius
            lineColor: root.lit ? Assets.colors.mainBlue : "transparent"
        }
    }
}
