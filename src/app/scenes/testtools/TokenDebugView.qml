pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The token tool's sheet: a header with its close button over the ten action rows. It never
// changes: the actions report on the console.
Screen {
    id: root

    required property TokenDebugViewModel viewModel

    objectName: "tokenDebug"
    implicitWidth: 300
    implicitHeight: 500
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    // the sheet keeps its size whatever room it is given
    Rectangle {
        objectName: "tokenDebugSheet"
        anchors.centerIn: parent
        width: 300
        height: 500
        color: Assets.colors.background

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 20
                color: Assets.colors.bgForTables

                RowLayout {
                    id: header

                    anchors.fill: parent
                    anchors.margins: 10

                    Text {
                        Layout.fillWidth: true
                        text: Texts.token_debug
                        horizontalAlignment: Text.AlignLeft
                        color: Assets.colors.primaryText
                        font.family: Fonts.family
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Item {
                        objectName: "tokenDebugClose"
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20

                        SymbolImage {
                            anchors.fill: parent
                            anchors.margins: 3
                            name: "xmark"
                            color: Assets.colors.primaryText
                        }
                        TapHandler {
                            onTapped: (root.router as TestToolSheetRouter).dismiss()
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Assets.colors.separators
            }
            ListView {
                objectName: "tokenDebugActions"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel.actions

                delegate: TokenDebugRowView {
                    required property tokenDebugAction modelData
                    required property int index

                    objectName: "tokenDebugRow" + index
                    width: ListView.view.width
                    action: modelData
                    onTapped: root.viewModel.handleAction(modelData.type)
                }
            }
        }
    }
}
