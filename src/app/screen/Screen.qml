import QtQuick
import RouterModifier

// The frame of every screen: its router's navigation stack and presenters around the content,
// and appeared() / disappeared() once per showing in a visible window (a tab switch, the
// window hidden or minimised and shown again).
RouterNavigationStack {
    id: root

    required property RouterModifierProtocol router
    default property alias content: host.data
    readonly property bool shown: visible && Window.window !== null && Window.window.visible
                                  && Window.window.visibility !== Window.Minimized
    property bool wasShown: false

    signal appeared()
    signal disappeared()

    function follow() {
        if (shown === wasShown)
            return
        wasShown = shown
        if (shown)
            appeared()
        else
            disappeared()
    }

    onShownChanged: follow()
    Component.onCompleted: follow()

    RouterView {
        id: host

        anchors.fill: parent
        router: root.router
    }
}
