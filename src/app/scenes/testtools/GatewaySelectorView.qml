pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The API-gateway picker's sheet: the data centres with the current gateway marked, a refresh
// and a close button. A click makes a data centre the current gateway; the sheet stays open.
Screen {
    id: root

    required property GatewaySelectorViewModel viewModel

    objectName: "gatewaySelector"
    implicitWidth: 500
    implicitHeight: 600
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    onAppeared: root.viewModel.handleOnAppear()

    Rectangle {
        objectName: "gatewaySelectorSheet"
        anchors.centerIn: parent
        width: 500
        height: 600
        color: Assets.colors.background

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                spacing: 8

                Text {
                    Layout.fillWidth: true
                    text: "Data Centers"
                    horizontalAlignment: Text.AlignLeft
                    color: Assets.colors.primaryText
                    font.family: Fonts.family
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                }
                Row {
                    objectName: "gatewayLoading"
                    visible: root.viewModel.output.isLoading
                    spacing: 8

                    // a turning arrow drawn in the palette's grey, in both appearances
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        name: "arrow.triangle.2.circlepath"
                        color: Assets.colors.secondaryText

                        RotationAnimation on rotation {
                            running: root.viewModel.output.isLoading
                            loops: Animation.Infinite
                            from: 0
                            to: 360
                            duration: 1000
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Loading..."
                        color: Assets.colors.secondaryText
                        font.family: Fonts.family
                        font.pixelSize: 12
                    }
                }
                Item {
                    objectName: "gatewayRefresh"
                    enabled: !root.viewModel.output.isLoading
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    opacity: enabled ? 1 : 0.4

                    SymbolImage {
                        anchors.fill: parent
                        anchors.margins: 2
                        name: "arrow.clockwise"
                        color: Assets.colors.secondaryText
                    }
                    TapHandler {
                        onTapped: root.viewModel.fetchGateways()
                    }
                }
                Item {
                    objectName: "gatewayClose"
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20

                    SymbolImage {
                        anchors.fill: parent
                        anchors.margins: 3
                        name: "xmark"
                        color: Assets.colors.secondaryText
                    }
                    TapHandler {
                        onTapped: (root.router as TestToolSheetRouter).dismiss()
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Assets.colors.separators
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    objectName: "gatewayEmptyState"
                    visible: root.viewModel.output.showsEmptyState
                    anchors.centerIn: parent
                    spacing: 16

                    SymbolImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 48
                        height: 48
                        name: "network.slash"
                        color: Assets.colors.secondaryText
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "No Data Centers Available"
                        color: Assets.colors.primaryText
                        font.family: Fonts.family
                        font.pixelSize: 16
                        font.weight: Font.Medium
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Unable to load data centers list"
                        color: Assets.colors.secondaryText
                        font.family: Fonts.family
                        font.pixelSize: 12
                    }
                    Rectangle {
                        objectName: "gatewayRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: retry.implicitWidth + 24
                        height: 28
                        radius: 6
                        color: Assets.colors.mainBlue

                        Text {
                            id: retry

                            anchors.centerIn: parent
                            text: "Retry"
                            color: Assets.colors.ctaButtonText
                            font.family: Fonts.family
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                        TapHandler {
                            onTapped: root.viewModel.fetchGateways()
                        }
                    }
                }
                ListView {
                    objectName: "dataCenters"
                    visible: !root.viewModel.output.showsEmptyState
                    anchors.fill: parent
                    topMargin: 8
                    bottomMargin: 8
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.viewModel.output.dataCenters
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

                    delegate: Column {
                        id: entry

                        required property dataCenterRow modelData
                        required property int index

                        width: ListView.view.width

                        DataCenterRowView {
                            objectName: "dataCenterRow" + entry.index
                            width: parent.width
                            dataCenter: entry.modelData
                            isSelected: entry.modelData.hostname === root.viewModel.output.selectedGateway
                            onSelected: root.viewModel.selectDataCenter(entry.modelData.hostname)
                        }
                        Rectangle {
                            visible: entry.index < root.viewModel.output.dataCenters.length - 1
                            x: Texts.mirrored ? 0 : 60
                            width: parent.width - 60
                            height: 1
                            color: Assets.colors.separators
                        }
                    }
                }
            }
        }
    }
}
