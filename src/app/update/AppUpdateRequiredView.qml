pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The update sheet: the installed and the latest version, the size of the download, why to
// update, and the way to skip or to update.
Screen {
    id: root

    required property AppUpdateRequiredViewModel viewModel

    objectName: "appUpdateRequired"
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    onAppeared: root.viewModel.handleOnAppear()

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 44

            Text {
                objectName: "skipButton"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.top: parent.top
                anchors.topMargin: 8
                text: Texts.skip
                color: Assets.colors.mainBlue
                font.pixelSize: 17

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: (root.router as AppUpdateRequiredRouter).dismiss()
                }
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            text: Texts.update_varnhold
            color: Assets.colors.primaryText
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
        Rectangle {
            objectName: "updateCard"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 24
            implicitHeight: card.implicitHeight
            radius: 20
            color: Assets.colors.bgForTables

            ColumnLayout {
                id: card

                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 20

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.topMargin: 24
                    spacing: 16

                    Image {
                        Layout.preferredWidth: 60
                        Layout.preferredHeight: 60
                        source: Assets.images.varnhold
                        sourceSize.width: 60
                        sourceSize.height: 60
                        fillMode: Image.PreserveAspectFit
                    }
                    VersionColumn {
                        output: root.viewModel.output
                    }
                }
                Text {
                    objectName: "updateMessage"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: root.viewModel.output.message
                    color: Assets.colors.primaryText
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    objectName: "updateButton"
                    Layout.fillWidth: true
                    Layout.leftMargin: 40
                    Layout.rightMargin: 40
                    Layout.bottomMargin: 24
                    implicitHeight: 50
                    radius: 8
                    color: Qt.alpha(Assets.colors.mainBlue, 0.9)

                    Text {
                        anchors.centerIn: parent
                        text: Texts.update_varnhold
                        color: Assets.colors.onAccent
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.viewModel.handleUpdateButtonDidTap()
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
