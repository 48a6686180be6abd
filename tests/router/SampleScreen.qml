pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RouterModifier

// The sample screen inside a navigation stack, as the shell wraps every screen.
RouterNavigationStack {
    id: root

    required property QtObject viewModel
    required property RouterModifierProtocol router
    required property IOSNavigationController flow
    required property var texts

    RouterView {
        id: screen

        objectName: "sampleScreen"
        anchors.fill: parent
        router: root.router
        RouterEnvironment.iosNavigationController: root.flow

        Rectangle {
            anchors.fill: parent
            color: "#eef2f7"
        }
        ColumnLayout {
            id: actions

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 24
            width: 300
            spacing: 10

            Label {
                objectName: "sampleTitle"
                text: root.texts.title
                font.pixelSize: 24
                font.bold: true
            }
            Label {
                Layout.fillWidth: true
                text: root.texts.subtitle
                color: "#4a5565"
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.texts.actions

                delegate: Button {
                    required property var modelData

                    Layout.fillWidth: true
                    text: modelData.label
                    onClicked: root.viewModel.show(modelData.destination)
                }
            }
            Button {
                Layout.fillWidth: true
                text: root.texts.showAlert
                onClicked: root.viewModel.showAlert()
            }
            Button {
                Layout.fillWidth: true
                text: root.texts.openHelp
                onClicked: root.viewModel.openHelp()
            }
        }
        // the push flow shows its top two views, the newer one over the other
        Rectangle {
            id: flowArea

            objectName: "flowArea"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.left: actions.right
            anchors.margins: 24
            radius: 8
            color: "#ffffff"
            border.color: "#c9d2de"

            Label {
                anchors.centerIn: parent
                visible: root.flow.isAtRoot
                text: root.texts.emptyFlow
                color: "#4a5565"
            }
            Connections {
                target: root.flow

                function onStackChanged() {
                    const shown = Array.from(root.flow.displayStack)
                    for (const view of Array.from(root.flow.stack)) {
                        view.visible = shown.indexOf(view) >= 0
                        if (!view.visible)
                            continue
                        view.parent = flowArea
                        view.anchors.fill = flowArea
                        view.z = shown.indexOf(view)
                    }
                }
            }
        }
    }
}
