import QtQuick

// A view whose binding reads a name that does not exist: QML prints a warning at load.
Item {
    width: missingObject.width
}
