pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources
import RouterModifier

// The contact-us hub: the back header, two lines of text and one row per flow offered.
Screen {
    id: root

    required property ContactUsViewModel viewModel

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10

            ContactUsFlowBackHeader {
                objectName: "contactUsBack"
                title: Texts.contact_us
                onBack: RouterEnvironment.navigationController().pop()
            }
            Text {
                Layout.fillWidth: true
                leftPadding: 2
                wrapMode: Text.WordWrap
                text: Texts.settings_subtitle
                color: Assets.colors.secondaryText
                font.family: Fonts.family
                font.pixelSize: 13
            }
            Text {
                Layout.fillWidth: true
                leftPadding: 2
                wrapMode: Text.WordWrap
                text: Texts.please_select_an_action
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 13
            }
            Rectangle {
                objectName: "flowsList"
                Layout.fillWidth: true
                Layout.preferredHeight: flows.implicitHeight
                radius: 5
                color: "transparent"
                clip: true

                HoverIndex {
                    id: hovered
                }
                Column {
                    id: flows

                    width: parent.width

                    Repeater {
                        model: root.viewModel.rows

                        delegate: Column {
                            id: entry

                            required property var modelData
                            required property int index

                            width: flows.width

                            ControlPanelButtonContent {
                                objectName: "flowRow" + entry.index
                                width: parent.width
                                btnImage: entry.modelData.symbol
                                btnTitle: entry.modelData.title
                                additionalParameters: false
                                isMultifactorEnabled: false
                                iconBackgroundColor: Assets.colors[entry.modelData.iconBackground]
                                iconTintColor: Assets.colors[entry.modelData.iconTint]
                                iconSize: Qt.size(21, 21)
                                index: entry.index
                                hoveredIndex: hovered
                                onTap: {
                                    if (!root.viewModel.isNavigating)
                                        root.viewModel.handleFlowButtonDidTap(entry.modelData.flow)
                                }
                            }
                            Hairline {
                                objectName: "flowSeparator" + entry.index
                                visible: entry.index < root.viewModel.rows.length - 1
                                width: parent.width
                            }
                        }
                    }
                }
                HairlineBorder {
                    radius: 5
                }
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
