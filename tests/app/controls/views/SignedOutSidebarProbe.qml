import QtQuick
import Varnhold
import Varnhold.Resources

// The signed-out sidebar in a 246-wide column beside empty content, counting its button clicks.
Rectangle {
    id: root

    property string terms: ""
    property string privacy: ""
    property int logIns: 0
    property int creations: 0

    color: Assets.colors.background

    SignedOutSidebar {
        objectName: "sidebar"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: 246 - 24
        termsOfServiceURL: root.terms
        privacyPolicyURL: root.privacy
        onLogIn: root.logIns += 1
        onCreateAccount: root.creations += 1
    }
}
