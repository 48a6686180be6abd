pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Varnhold

// The pause lengths offered by the pause control; each pauses for its length.
Menu {
    id: menu

    property ConnectionPanelModel panel

    objectName: "pauseMenu"

    Instantiator {
        model: menu.panel ? menu.panel.pauseTitles : []

        delegate: MenuItem {
            required property int index
            required property string modelData

            objectName: "pauseMenuItem" + index
            text: modelData
            onTriggered: menu.panel.pauseFor(index)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object as MenuItem)
        onObjectRemoved: (index, object) => menu.removeItem(object as MenuItem)
    }
}
