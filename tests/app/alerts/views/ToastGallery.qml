pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The main window's toast overlay over a screen.
Rectangle {
    id: root

    required property CustomAlertManager toasts

    color: Assets.colors.app_base_bg

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        text: "Screen content"
        color: Assets.colors.secondaryText
    }
    ToastOverlay {
        manager: root.toasts
    }
}
