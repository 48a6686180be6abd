import QtQuick

// Makes `source` at its first presentation and keeps it, so that its closing runs to its end and
// nothing of it is made before it is needed; it hands the item `modifier`, when given one.
Loader {
    id: slot

    required property bool presented
    property QtObject modifier: null
    property bool made: false

    active: slot.made || slot.presented
    onPresentedChanged: if (slot.presented) slot.made = true
    Component.onCompleted: if (slot.presented) slot.made = true

    Binding {
        target: slot.item
        property: "modifier"
        value: slot.modifier
        when: slot.item !== null && slot.modifier !== null
    }
}
