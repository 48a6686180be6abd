pragma Singleton
import QtQuick
import Varnhold.Resources

// The desktop's own colours the screens name beside the asset catalog's: accent, the status
// colours and the control backgrounds, in the current appearance.
QtObject {
    readonly property color accent: Assets.dark ? "#0A84FF" : "#007AFF"
    readonly property color orange: Assets.dark ? "#FF9F0A" : "#FF9500"
    readonly property color green: Assets.dark ? "#30D158" : "#34C759"
    readonly property color yellow: Assets.dark ? "#FFD60A" : "#FFCC00"
    readonly property color primaryLabel: Assets.dark ? "#E5FFFFFF" : "#D9000000"
    readonly property color secondaryLabel: Assets.dark ? "#8CFFFFFF" : "#80000000"
    readonly property color separator: Assets.dark ? "#33FFFFFF" : "#1A000000"
    readonly property color controlBackground: Assets.dark ? "#1E1E1E" : "#FFFFFF"
    readonly property color textBackground: Assets.dark ? "#1E1E1E" : "#FFFFFF"
    // the hover fill of rows and headers
    readonly property color hoverFill: Qt.rgba(0, 122 / 255, 1, 0.08)
}
