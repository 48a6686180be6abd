pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// One location of a server list: flag (or the city symbol, indented), one or two name lines,
// the status mark, the optional star, and a background that shows its state. Texts are shown
// as plain text. The star works while the row takes no clicks.
Item {
    id: root

    property string title
    property string subtitle
    property string countryCode
    property bool showCountryInfo: true
    property bool isFavorite: false
    property bool hasFavoriteToggle: false
    property bool isSelectionEnabled: true
    property int rowBackground: ServerRowLook.PlainBackground
    property int statusMark: ServerRowLook.NoMark
    property int flagRing: BorderAnimationState.Normal
    property int style: ServerRowLook.Regular
    readonly property bool isHovered: hover.hovered

    readonly property bool compact: root.style === ServerRowLook.Compact
    readonly property bool detailed: root.style === ServerRowLook.Detailed
    readonly property real verticalPadding: root.detailed ? 2 : 9
    readonly property real markDiameter: root.compact ? 6 : 8

    signal tapped()
    signal favoriteToggled()

    implicitWidth: 230
    implicitHeight: 30 + 2 * root.verticalPadding
    opacity: root.isSelectionEnabled ? 1.0 : 0.5

    HoverHandler {
        id: hover
    }

    Rectangle {
        id: background

        readonly property bool warm: root.rowBackground === ServerRowLook.ConnectingBackground
                                     || root.rowBackground === ServerRowLook.PausedBackground
        readonly property color tone: background.warm ? SystemColors.orange
                                      : root.rowBackground === ServerRowLook.SelectedBackground ? SystemColors.accent
                                      : SystemColors.green

        anchors.fill: parent
        radius: 5
        antialiasing: true
        color: {
            if (root.rowBackground === ServerRowLook.PlainBackground)
                return root.isHovered ? SystemColors.hoverFill : "transparent"
            const selected = root.rowBackground === ServerRowLook.SelectedBackground
            return Qt.alpha(background.tone, selected ? (root.isHovered ? 0.25 : 0.15) : (root.isHovered ? 0.2 : 0.1))
        }

        Behavior on color {
            ColorAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }

        HairlineBorder {
            objectName: "serverRowOutline"
            radius: parent.radius
            visible: lineWidth > 0
            lineWidth: {
                if (root.rowBackground === ServerRowLook.PlainBackground)
                    return root.isHovered ? 0.5 : 0
                if (root.rowBackground === ServerRowLook.ConnectedBackground)
                    return 0.5
                return root.isHovered ? 1.5 : 1.0
            }
            lineColor: {
                if (root.rowBackground === ServerRowLook.PlainBackground)
                    return Assets.colors.mainBlue
                const selected = root.rowBackground === ServerRowLook.SelectedBackground
                return Qt.alpha(background.tone, selected ? (root.isHovered ? 0.5 : 0.3) : (root.isHovered ? 0.4 : 0.2))
            }
        }
    }

    MouseArea {
        objectName: "serverRowArea"
        anchors.fill: parent
        enabled: root.isSelectionEnabled
        onClicked: root.tapped()
    }

    Row {
        id: left

        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: marks.left
        anchors.rightMargin: root.hasFavoriteToggle ? 0 : 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Item {
            width: 30 + (root.showCountryInfo ? 0 : 10)
            height: 30

            FlagCircle {
                id: flag

                visible: root.showCountryInfo
                x: root.showCountryInfo ? 0 : 10
                countryCode: root.countryCode
            }
            Loader {
                id: ringLoader

                active: root.flagRing !== BorderAnimationState.Normal
                visible: active
                anchors.centerIn: flag
                source: "ServerRowRing.qml"
            }
            Binding {
                target: ringLoader.item
                property: "borderState"
                value: root.flagRing
                when: ringLoader.item !== null
            }
            Rectangle {
                visible: !root.showCountryInfo
                x: 10
                width: 30
                height: 30
                radius: 15
                color: SystemColors.separator

                SymbolImage {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    name: "building.2"
                    color: SystemColors.primaryLabel
                }

                HairlineBorder {
                    radius: parent.radius
                }
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: left.width - 38 - (root.showCountryInfo ? 0 : 10)
            spacing: 1

            Text {
                objectName: "serverRowTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                font.pixelSize: root.detailed ? 14 : 13
                font.letterSpacing: -0.43
                color: Assets.colors.primaryText
            }
            Text {
                visible: root.showCountryInfo
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                font.pixelSize: root.detailed ? 12 : 11
                color: SystemColors.secondaryLabel
            }
        }
    }

    Row {
        id: marks

        anchors.right: parent.right
        anchors.rightMargin: root.hasFavoriteToggle ? 4 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            objectName: "serverRowStatus"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.statusMark !== ServerRowLook.NoMark && root.statusMark !== ServerRowLook.SpinnerMark
            width: root.markDiameter
            height: root.markDiameter
            radius: root.markDiameter / 2
            color: root.statusMark === ServerRowLook.PausedDot ? SystemColors.orange
                   : root.statusMark === ServerRowLook.ConnectedDot ? SystemColors.green : "transparent"
            border.width: root.statusMark === ServerRowLook.SelectedRing ? (root.compact ? 1.5 : 2) : 0
            border.color: SystemColors.accent
        }
        Loader {
            id: spinnerLoader

            active: root.statusMark === ServerRowLook.SpinnerMark
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            source: "ServerRowSpinner.qml"
        }
        Binding {
            target: spinnerLoader.item
            property: "spinnerScale"
            value: root.compact ? 0.5 : 0.6
            when: spinnerLoader.item !== null
        }
        NoPressEffectButtonStyle {
            objectName: "serverRowStar"
            visible: root.hasFavoriteToggle
            anchors.verticalCenter: parent.verticalCenter
            contentItem: Item {
                implicitWidth: 22
                implicitHeight: 28

                SymbolImage {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    name: root.isFavorite ? "star.fill" : "star"
                    color: root.isFavorite ? Assets.colors.yellow
                           : root.isHovered ? SystemColors.yellow : Assets.colors.separators
                }
            }
            onClicked: root.favoriteToggled()
        }
    }
}
