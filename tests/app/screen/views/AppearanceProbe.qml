import QtQuick
import RouterModifier
import Varnhold

// One screen among tabs: counts its showings as a tab switch and the window hide and show it.
Item {
    id: root

    required property RouterModifierProtocol router
    property int shownTab: 0

    Screen {
        objectName: "probedScreen"
        anchors.fill: parent
        router: root.router
        visible: root.shownTab === 0

        property int appearances: 0
        property int disappearances: 0

        onAppeared: appearances += 1
        onDisappeared: disappearances += 1
    }
}
