import QtQuick
import QtQuick.Controls

// The root's spinner, which fades out once loading is over.
BusyIndicator {
    property bool isLoading: true

    objectName: "rootSpinner"
    scale: 1.1
    running: opacity > 0
    opacity: isLoading ? 1 : 0

    Behavior on opacity {
        NumberAnimation {}
    }
}
