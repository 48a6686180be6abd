pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The in-window alert cards side by side, each over its own dimmed cell.
Rectangle {
    id: root

    required property var states

    color: Assets.colors.app_base_bg

    Grid {
        anchors.fill: parent
        columns: 3

        Repeater {
            model: root.states

            delegate: Item {
                id: cell

                required property var modelData
                required property int index

                width: root.width / 3
                height: root.height / 2

                Text {
                    x: 12
                    y: 8
                    text: "Map screen behind card " + (cell.index + 1)
                    color: Assets.colors.primaryText
                }
                AlertCardView {
                    objectName: "galleryCard" + cell.index
                    anchors.fill: parent
                    alertState: cell.modelData
                }
            }
        }
    }
}
