pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources
import RouterModifier

// The feature suggestion: the idea's text, the anonymous switch and submit.
Screen {
    id: root

    required property SuggestNewFeatureViewModel viewModel
    readonly property string validationError: root.viewModel.output.featureDescriptionValidationError

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background
    }
    Flickable {
        id: page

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
            spacing: 10

            ContactUsFlowBackHeader {
                objectName: "suggestionBack"
                title: Texts.suggest_new_feature
                onBack: RouterEnvironment.navigationController().pop()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 20

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    Text {
                        Layout.fillWidth: true
                        leftPadding: 2
                        wrapMode: Text.WordWrap
                        text: root.viewModel.questionTitle
                        color: Assets.colors.primaryText
                        font.family: Fonts.family
                        font.pixelSize: 13
                    }
                    ReportTextEditor {
                        objectName: "suggestionText"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 120
                        text: root.viewModel.output.featureDescriptionInputText
                        placeholder: Texts.suggest_new_feature_3
                        frameHeight: 120
                        hasValidationError: root.validationError.length > 0
                        onEdited: text => root.viewModel.setFeatureDescription(text)
                    }
                    Text {
                        objectName: "suggestionError"
                        Layout.fillWidth: true
                        visible: root.validationError.length > 0
                        topPadding: 4
                        wrapMode: Text.WordWrap
                        text: root.validationError
                        color: Assets.colors.errorText
                        font.family: Fonts.family
                        font.pixelSize: 12
                    }
                }
                Rectangle {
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
                            Layout.preferredWidth: 26
                            Layout.preferredHeight: 26
                            radius: 6
                            color: Assets.colors.iconTileGrey

                            SymbolImage {
                                anchors.centerIn: parent
                                width: 14
                                height: 14
                                name: "questionmark.app.dashed"
                                color: Assets.colors.suggestionIcon
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.viewModel.anonymousTitle
                            elide: Text.ElideRight
                            color: Assets.colors.app_text_base
                            font.family: Fonts.family
                            font.pixelSize: 15
                        }
                        SupportSwitch {
                            objectName: "anonymousSwitch"
                            Layout.rightMargin: 16
                            checked: root.viewModel.output.isAnonymousFeedback
                            onToggled: root.viewModel.setAnonymousFeedback(!root.viewModel.output.isAnonymousFeedback)
                        }
                    }
                }
                NoPressEffectButtonStyle {
                    objectName: "suggestionSubmit"
                    enabled: !root.viewModel.output.isSubmitDisabled
                    opacity: root.viewModel.output.isSubmitDisabled ? 0.5 : 1.0
                    onClicked: root.viewModel.dispatchInput(SuggestNewFeatureViewModel.SubmitButtonTapped)

                    contentItem: Rectangle {
                        implicitWidth: 258
                        implicitHeight: 44
                        radius: 5
                        color: Assets.colors.mainBlue

                        Text {
                            anchors.centerIn: parent
                            text: "Submit Suggestion"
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
