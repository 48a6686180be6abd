import QtQuick
import QtQuick.Templates as T
import Varnhold
import Varnhold.Resources

// The small on/off switch of the support forms, green while on. Its label is empty.
T.Switch {
    id: control

    implicitWidth: 36
    implicitHeight: 20
    padding: 0
    focusPolicy: Qt.NoFocus

    indicator: Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.checked ? Assets.colors.switchOn : Assets.colors.handle

        HairlineBorder {
            radius: parent.radius
            visible: !control.checked
        }

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 4
            height: width
            radius: width / 2
            color: Assets.colors.onAccent

            Behavior on x {
                NumberAnimation {
                    duration: 120
                }
            }
        }
    }
    contentItem: null
}
