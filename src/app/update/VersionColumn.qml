import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The product name over the latest version and size, or over the installed version when no
// latest version is known.
ColumnLayout {
    id: root

    required property appUpdateRequiredOutput output
    readonly property bool knowsLatest: root.output.latestVersion.length > 0

    spacing: 4

    Text {
        text: "Varnhold"
        color: Assets.colors.primaryText
        font.pixelSize: 17
        font.weight: Font.DemiBold
    }
    Text {
        objectName: "latestVersion"
        visible: root.knowsLatest
        text: Texts.version + " " + root.output.latestVersion
        color: Assets.colors.secondaryText
        font.pixelSize: 15
    }
    Text {
        objectName: "versionSize"
        visible: root.knowsLatest && root.output.versionSize.length > 0
        text: Texts.size + " " + root.output.versionSize
        color: Assets.colors.secondaryText
        font.pixelSize: 13
    }
    Text {
        objectName: "currentVersion"
        visible: !root.knowsLatest
        text: root.output.currentVersion
        color: Assets.colors.secondaryText
        font.pixelSize: 15
    }
}
