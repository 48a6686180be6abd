import QtQuick
import Varnhold

// The ring around a row's flag, made only while the row shows one.
AnimatedBorderModifier {
    objectName: "serverRowRing"
    frameWidth: 30
    frameHeight: 30
    borderWidth: 1
}
