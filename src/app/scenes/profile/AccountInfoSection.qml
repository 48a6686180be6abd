pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The signed-in account card: the e-mail row, then the week's usage under a separator (wide: with
// a vertical separator before it).
Rectangle {
    id: root

    required property bool wide
    required property bool hasEmailCard
    required property accountInfoCard emailCard
    required property bool hasUsageCard
    required property accountInfoCard usageCard

    implicitHeight: Math.ceil(column.implicitHeight)
    radius: 5
    color: Assets.colors.bgForTables
    border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
    border.color: Assets.colors.separators

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        EmailRowContent {
            Layout.fillWidth: true
            Layout.margins: 16
            visible: root.hasEmailCard
            email: root.emailCard.subtitle
            icon: root.emailCard.icon
        }
        Hairline {
            Layout.fillWidth: true
            visible: root.wide || root.hasUsageCard
        }
        RowLayout {
            objectName: root.wide ? "accountInfoWideRows" : "accountInfoCompactRows"
            Layout.fillWidth: true
            visible: root.hasUsageCard
            spacing: 0

            Hairline {
                vertical: true
                Layout.preferredHeight: 36
                visible: root.wide
            }
            RowLayout {
                objectName: "usageRow"
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 10

                Rectangle {
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    radius: 5
                    color: Assets.colors.profileIconTile
                    border.width: 1 / Display.Screen.devicePixelRatio
                    border.color: Assets.colors.separators

                    SymbolImage {
                        anchors.centerIn: parent
                        width: 21
                        height: 21
                        name: root.usageCard.icon
                        color: Assets.colors.primaryText
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: root.usageCard.title
                        color: Assets.colors.secondaryText
                        font.family: Fonts.family
                        font.pixelSize: 11
                    }
                    Text {
                        objectName: "usageValue"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: root.usageCard.subtitle
                        color: Assets.colors.primaryText
                        font.family: Fonts.family
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
