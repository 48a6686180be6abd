pragma Singleton
import QtQuick
import Varnhold.Resources

// The desktop's own colours the screens name beside the asset catalog's: accent, the status
// colours and the control backgrounds, in the current appearance.
QtObject {
    readonly property color accent: Assets.screenColors.systemAccent
    readonly property color orange: Assets.screenColors.systemOrange
    readonly property color green: Assets.screenColors.systemGreen
    readonly property color yellow: Assets.screenColors.systemYellow
    readonly property color primaryLabel: Assets.screenColors.primaryLabel
    readonly property color secondaryLabel: Assets.screenColors.secondaryLabel
    readonly property color separator: Assets.screenColors.separator
    readonly property color controlBackground: Assets.screenColors.controlBackground
    readonly property color textBackground: Assets.screenColors.controlBackground
    // the hover fill of rows and headers
    readonly property color hoverFill: Qt.alpha(Assets.screenColors.systemBlue, 0.08)
}
