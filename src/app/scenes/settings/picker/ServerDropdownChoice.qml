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
        color: root.lit ? Qt.rgba(0, 122 / 255, 1, 0.08) : "transparent"
        border.width: 0.5
        border.color: root.lit ? Assets.colors.mainBlue : "transparent"

        MouseArea {
            objectName: root.hoverId !== "" ? "pickerHover_" + root.hoverId : ""
            anchors.fill: parent
            hoverEnabled: true
            onEntered: root.picker.dispatchInput(ServerPickerModel.HoverEntered, root.hoverId)
            onExited: root.picker.dispatchInput(ServerPickerModel.HoverLeft, root.hoverId)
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
                    objectName: root.isCountry ? "pickerName_" + root.countryCode : ""
                    Layout.fillWidth: root.isCountry
                    Layout.preferredWidth: lead.implicitWidth
                    Layout.fillHeight: true
                    enabled: root.isCountry
                    onClicked: root.chosen()

                    Row {
                        id: lead

                        anchors.verticalCenter: parent.verticalCenter
                        spacing: root.isCountry ? 8 : 10

                        PickerRowIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            kind: root.kind
                            countryCode: root.countryCode
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1

                            Text {
                                text: root.title
                                color: Assets.colors.primaryText
                                font.family: Fonts.family
                                font.pixelSize: 13
                                font.letterSpacing: -0.43
                                elide: Text.ElideRight
                            }
                            Text {
                                visible: root.kind === ServerPickerRowKind.SingleServer
                                text: root.subtitle
                                color: Assets.colors.secondaryText
                                font.family: Fonts.family
                                font.pixelSize: 11
                                font.letterSpacing: -0.43
                            }
                        }
                    }
                }
                Text {
                    objectName: root.isCountry ? "pickerCount_" + root.countryCode : ""
                    visible: root.isCountry
                    text: root.subtitle
                    color: Assets.colors.secondaryText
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
                        implicitWidth: 14
                        implicitHeight: 4
                        name: "ellipsis"
                        color: "#007AFF"
                    }
                }
                Rectangle {
                    objectName: "pickerMark"
                    visible: root.isMarked
                    Layout.preferredWidth: 8
                    Layout.preferredHeight: 8
                    radius: 4
                    color: "#34C759"
                }
            }
        }
    }
}
