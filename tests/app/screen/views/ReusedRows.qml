import QtQuick

// A list that pools the rows it lets go, as the server list does; `narrowed` leaves one row.
ListView {
    id: root

    property bool narrowed: false

    width: 300
    height: 400
    reuseItems: true
    model: ListModel {
        id: rows

        ListElement { name: "a" }
        ListElement { name: "b" }
        ListElement { name: "c" }
        ListElement { name: "d" }
        ListElement { name: "e" }
    }
    onNarrowedChanged: {
        rows.remove(3, 2)
        rows.remove(0, 2)
    }
    delegate: Rectangle {
        required property int index
        required property string name

        objectName: "row-" + name
        width: 300
        height: 40
        color: "lightsteelblue"
    }
}
