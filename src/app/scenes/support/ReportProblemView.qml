pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources
import RouterModifier

// The problem report: the type picker, the four texts, the app-logs switch and submit, in one
// scrolling column.
Screen {
    id: root

    required property ReportProblemViewModel viewModel
    property bool isProblemTypeExpanded: false
    property bool isProblemTypeButtonHovered: false
    // the type row under the pointer; -1 for none
    property int hoveredProblemType: -1
    // the switch's own position: it changes nothing in the report
    property bool isSendLogsEnabled: true
    readonly property color sendLogsIconOverlayColor: Assets.colors.sendLogsIconTile
    readonly property color sendLogsIconTintColor: Assets.colors.sendLogsIcon

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background
    }
    Flickable {
        id: page

        objectName: "reportScroll"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: content.implicitHeight + 32

        // the margins lie inside the scrolled area, so a focused editor's glow is not cut
        ColumnLayout {
            id: content

            x: 16
            y: 16
            width: page.width - 32
            spacing: 16

            ContactUsFlowBackHeader {
                objectName: "reportBack"
                title: Texts.report_a_problem
                onBack: RouterEnvironment.navigationController().pop()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.leftMargin: 12
                        text: qsTr("Select the type of problem")
                        color: Assets.colors.primaryText
                        font.family: Fonts.family
                        font.pixelSize: 13
                        font.bold: true
                    }
                    Item {
                        Layout.preferredHeight: 4
                    }
                    Item {
                        id: picker

                        objectName: "problemTypePicker"
                        Layout.fillWidth: true
                        Layout.preferredHeight: root.isProblemTypeExpanded ? 297 : 33
                        clip: true

                        Behavior on Layout.preferredHeight {
                            NumberAnimation {
                                duration: 180
                                easing.type: Easing.InOutQuad
                            }
                        }

                        Column {
                            width: picker.width

                            Rectangle {
                                objectName: "problemTypeHeader"
                                width: parent.width
                                height: 33
                                radius: 5
                                color: root.isProblemTypeButtonHovered ? Assets.colors.mBGFT2 : "transparent"

                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 12
                                    spacing: 8

                                    Text {
                                        objectName: "selectedProblemTitle"
                                        Layout.fillWidth: true
                                        text: root.viewModel.output.selectedProblemTitle
                                        horizontalAlignment: Text.AlignLeft
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: Assets.colors.primaryText
                                        font.family: Fonts.family
                                        font.pixelSize: 13
                                    }
                                    SymbolImage {
                                        Layout.preferredWidth: 11
                                        Layout.preferredHeight: 7
                                        name: "chevron.down"
                                        color: Assets.colors.secondaryText
                                        rotation: root.isProblemTypeExpanded ? 180 : 0

                                        Behavior on rotation {
                                            NumberAnimation {
                                                duration: 180
                                                easing.type: Easing.InOutQuad
                                            }
                                        }
                                    }
                                }
                                Hairline {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    visible: root.isProblemTypeExpanded
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    onEntered: root.isProblemTypeButtonHovered = true
                                    onExited: root.isProblemTypeButtonHovered = false
                                    onClicked: {
                                        root.isProblemTypeExpanded = !root.isProblemTypeExpanded
                                        root.isProblemTypeButtonHovered = false
                                        root.hoveredProblemType = -1
                                    }
                                }
                            }
                            Repeater {
                                model: root.isProblemTypeExpanded ? root.viewModel.problems : []

                                delegate: Rectangle {
                                    id: problemRow

                                    required property var modelData
                                    required property int index
                                    readonly property bool isSelected: problemRow.modelData.type
                                                                       === root.viewModel.output.selectedProblemType

                                    objectName: "problemType" + problemRow.index
                                    width: picker.width
                                    height: 33
                                    color: root.hoveredProblemType === problemRow.modelData.type ? Assets.colors.mBGFT2
                                                                                                 : "transparent"

                                    Text {
                                        anchors.fill: parent
                                        anchors.leftMargin: 12
                                        anchors.rightMargin: 12
                                        verticalAlignment: Text.AlignVCenter
                                        text: problemRow.modelData.title
                                        horizontalAlignment: Text.AlignLeft
                                        elide: Text.ElideRight
                                        color: Assets.colors.primaryText
                                        font.family: Fonts.family
                                        font.pixelSize: 13
                                        font.weight: problemRow.isSelected ? Font.DemiBold : Font.Normal
                                    }
                                    Hairline {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        visible: problemRow.index < root.viewModel.problems.length - 1
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        hoverEnabled: true
                                        onEntered: root.hoveredProblemType = problemRow.modelData.type
                                        onExited: {
                                            if (root.hoveredProblemType === problemRow.modelData.type)
                                                root.hoveredProblemType = -1
                                        }
                                        onClicked: {
                                            root.viewModel.setSelectedProblemType(problemRow.modelData.type)
                                            root.isProblemTypeExpanded = false
                                            root.hoveredProblemType = -1
                                        }
                                    }
                                }
                            }
                        }
                        HairlineBorder {
                            radius: 5
                        }
                    }
                    Item {
                        Layout.preferredHeight: 8
                    }
                    Repeater {
                        model: root.viewModel.forms

                        delegate: ColumnLayout {
                            id: field

                            required property var modelData
                            required property int index
                            // the rule is the description's alone
                            readonly property string validationError:
                                field.modelData.isDescription ? root.viewModel.output.errorMessageValidationError : ""

                            Layout.fillWidth: true
                            Layout.bottomMargin: 8
                            spacing: 0

                            Text {
                                Layout.leftMargin: 12
                                text: field.modelData.title
                                color: Assets.colors.primaryText
                                font.family: Fonts.family
                                font.pixelSize: 13
                                font.bold: true
                            }
                            Item {
                                Layout.preferredHeight: 4
                            }
                            ReportTextEditor {
                                objectName: "reportField" + field.index
                                Layout.fillWidth: true
                                Layout.preferredHeight: field.modelData.frameHeight
                                text: root.viewModel.output.texts[field.index]
                                placeholder: field.modelData.placeholder
                                frameHeight: field.modelData.frameHeight
                                hasValidationError: field.validationError.length > 0
                                onEdited: text => root.viewModel.setText(field.modelData.form, text)
                            }
                            Text {
                                objectName: "reportFieldError" + field.index
                                Layout.fillWidth: true
                                visible: field.validationError.length > 0
                                topPadding: 4
                                wrapMode: Text.WordWrap
                                text: field.validationError
                                color: Assets.colors.errorText
                                font.family: Fonts.family
                                font.pixelSize: 12
                            }
                        }
                    }
                    Rectangle {
                        objectName: "sendLogsRow"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 58
                        radius: 5
                        color: "transparent"

                        HairlineBorder {
                            radius: 5
                        }
                        RowLayout {
                            anchors.fill: parent
                            spacing: 12

                            Rectangle {
                                Layout.leftMargin: 12
                                Layout.preferredWidth: 34
                                Layout.preferredHeight: 34
                                radius: 5
                                color: root.sendLogsIconOverlayColor

                                SymbolImage {
                                    anchors.centerIn: parent
                                    width: 16
                                    height: 16
                                    name: "document.badge.arrow.up"
                                    color: root.sendLogsIconTintColor
                                }
                            }
                            Text {
                                text: qsTr("Send app logs")
                                color: Assets.colors.primaryText
                                font.family: Fonts.family
                                font.pixelSize: 15
                                font.letterSpacing: -0.43
                            }
                            Item {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 1
                            }
                            SupportSwitch {
                                objectName: "sendLogsSwitch"
                                Layout.rightMargin: 16
                                checked: root.isSendLogsEnabled
                                onToggled: root.isSendLogsEnabled = !root.isSendLogsEnabled
                            }
                        }
                    }
                }
                NoPressEffectButtonStyle {
                    objectName: "reportSubmit"
                    enabled: !root.viewModel.output.isSubmitDisabled
                    opacity: root.viewModel.output.isSubmitDisabled ? 0.5 : 1.0
                    onClicked: root.viewModel.dispatchInput(ReportProblemViewModel.SubmitButtonTapped)

                    contentItem: Rectangle {
                        implicitWidth: 258
                        implicitHeight: 44
                        radius: 5
                        color: Assets.colors.mainBlue

                        Text {
                            anchors.centerIn: parent
                            text: Texts.submit
                            color: Assets.colors.onAccent
                            font.family: Fonts.family
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }
    }
}
