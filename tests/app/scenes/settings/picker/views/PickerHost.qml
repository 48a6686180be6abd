import QtQuick
import Varnhold
import Varnhold.Resources

// The picker on a page, its trigger near the leading top corner.
Rectangle {
    id: root

    required property ServerPickerModel picker

    color: Assets.colors.background

    ServerDropdownMenu {
        objectName: "picker"
        anchors.left: parent.left
        anchors.leftMargin: 150
        y: 20
        picker: root.picker
    }
}
