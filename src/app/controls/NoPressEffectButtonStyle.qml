import QtQuick
import QtQuick.Templates as T

// A plain button whose label (its contentItem) is its whole look: no bezel, and nothing
// dims, scales or lights up while it is pressed.
T.AbstractButton {
    id: control

    implicitWidth: control.implicitContentWidth + control.leftPadding + control.rightPadding
    implicitHeight: control.implicitContentHeight + control.topPadding + control.bottomPadding
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    background: null
}
