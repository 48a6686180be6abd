import QtQuick
import Varnhold

// The toasts' overlay over the area it fills, made at the first toast and kept. Loaded from its
// file: a view that names this slot compiles neither the overlay nor the controls' style it
// imports with itself.
Loader {
    id: slot

    required property CustomAlertManager manager

    active: slot.manager.hasRaisedAlerts
    // resolved against this file: a plain name would resolve against the view naming the slot
    source: Qt.resolvedUrl("ToastOverlay.qml")

    Binding {
        target: slot.item
        property: "manager"
        value: slot.manager
        when: slot.item !== null
    }
}
