import QtQuick
import Varnhold

// A list whose content carries the bounce disabler, and one outside any list.
Item {
    width: 200
    height: 200

    Flickable {
        objectName: "list"
        anchors.fill: parent
        contentHeight: 400

        Item {
            width: 200
            height: 400

            ScrollBounceDisabler {
                objectName: "inside"
            }
        }
    }
    ScrollBounceDisabler {
        objectName: "outside"
    }
}
