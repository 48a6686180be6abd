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

    // The name lines stand as one block, centred with the flag, which sits at the block's top
    // when the block is the taller. Everything here is placed by anchors straight on the row:
    // the renderer walks every shown item on each frame, layout wrappers included.
    readonly property real textHeight: title.height + (root.showCountryInfo ? 1 + subtitle.height : 0)
    readonly property real contentHeight: Math.max(30, root.textHeight)
    readonly property real contentTop: Math.floor((root.height - root.contentHeight) / 2)
    readonly property Item shownMark: root.statusMark === ServerRowLook.SpinnerMark ? spinnerLoader
                                      : root.statusMark !== ServerRowLook.NoMark ? status : null

    signal tapped()
    signal favoriteToggled()

    implicitWidth: 230
    implicitHeight: 30 + 2 * root.verticalPadding
    opacity: root.isSelectionEnabled ? 1.0 : 0.5

    HoverHandler {
        id: hover
    }

    function blend(from, to, progress) {
        const mix = (a, b) => Qt.rgba(a.r + (b.r - a.r) * progress, a.g + (b.g - a.g) * progress,
                                      a.b + (b.b - a.b) * progress, a.a + (b.a - a.a) * progress)
        return {fill: mix(from.fill, to.fill), line: mix(from.line, to.line),
                width: from.width + (to.width - from.width) * progress}
    }
    // What is drawn for `background`: on its way there from `easedFrom` while a change eases in.
    function drawnFor(background) {
        const target = ServerRowBackgrounds.look(background, root.isHovered, Assets.colors)
        return stateFade.progress < 1 ? root.blend(root.easedFrom, target, stateFade.progress) : target
    }

    // A change of state eases the background in over a quarter second from what was drawn; the
    // pointer's changes show at once, and so does a row the list takes back from its pool for
    // another location, with its own state.
    property bool easesStateChanges: true
    property int drawnBackground: ServerRowLook.PlainBackground
    property var easedFrom: ServerRowBackgrounds.look(ServerRowLook.PlainBackground, false, Assets.colors)
    readonly property var drawn: root.drawnFor(root.rowBackground)

    // the state a row is made with shows at once
    property bool made: false
    Component.onCompleted: {
        root.drawnBackground = root.rowBackground
        root.made = true
    }
    onRowBackgroundChanged: {
        root.easedFrom = root.drawnFor(root.drawnBackground)
        root.drawnBackground = root.rowBackground
        stateFade.follow(root.made && root.easesStateChanges ? 250 : 0)
    }

    CrossFade {
        id: stateFade
    }
    Rectangle {
        objectName: "serverRowBackground"
        anchors.fill: parent
        // out of the scene while it shows nothing
        visible: root.drawn.fill.a > 0
        radius: 5
        antialiasing: true
        color: root.drawn.fill
    }
    HairlineBorder {
        objectName: "serverRowOutline"
        radius: 5
        visible: root.drawn.width > 0 && root.drawn.line.a > 0
        lineWidth: root.drawn.width
        lineColor: root.drawn.line
    }

    MouseArea {
        objectName: "serverRowArea"
        anchors.fill: parent
        enabled: root.isSelectionEnabled
        onClicked: root.tapped()
    }

    FlagCircle {
        id: flag

        anchors.left: parent.left
        anchors.leftMargin: 8
        y: root.contentTop
        visible: root.showCountryInfo
        countryCode: root.countryCode
    }
    Loader {
        id: ringLoader

        active: root.flagRing !== BorderAnimationState.Normal
        visible: active
        anchors.centerIn: root.showCountryInfo ? flag : city
        source: "ServerRowRing.qml"
    }
    Binding {
        target: ringLoader.item
        property: "borderState"
        value: root.flagRing
        when: ringLoader.item !== null
    }
    // A city's building in place of the flag, indented on the leading side.
    Rectangle {
        id: city

        objectName: "serverRowCity"
        anchors.left: parent.left
        anchors.leftMargin: 18
        y: root.contentTop
        visible: !root.showCountryInfo
        width: 30
        height: 30
        radius: 15
        color: Assets.colors.separator

        SymbolImage {
            anchors.centerIn: parent
            width: 16
            height: 16
            name: "building.2"
            color: Assets.colors.primaryLabel
        }

        HairlineBorder {
            radius: parent.radius
        }
    }

    Text {
        id: title

        objectName: "serverRowTitle"
        anchors.left: parent.left
        anchors.leftMargin: root.showCountryInfo ? 46 : 56
        anchors.right: root.shownMark ? root.shownMark.left : root.hasFavoriteToggle ? star.left : parent.right
        anchors.rightMargin: root.hasFavoriteToggle ? 0 : 12
        y: root.contentTop + Math.floor((root.contentHeight - root.textHeight) / 2)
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
        id: subtitle

        anchors.left: title.left
        anchors.right: title.right
        anchors.top: title.bottom
        anchors.topMargin: 1
        visible: root.showCountryInfo
        text: root.subtitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        maximumLineCount: 1
        font.pixelSize: root.detailed ? 12 : 11
        color: Assets.colors.secondaryLabel
    }

    // the status mark, then the star at the trailing edge
    Rectangle {
        id: status

        objectName: "serverRowStatus"
        anchors.right: root.hasFavoriteToggle ? star.left : parent.right
        anchors.rightMargin: root.hasFavoriteToggle ? 6 : 0
        anchors.verticalCenter: parent.verticalCenter
        visible: root.statusMark !== ServerRowLook.NoMark && root.statusMark !== ServerRowLook.SpinnerMark
        width: root.markDiameter
        height: root.markDiameter
        radius: root.markDiameter / 2
        color: root.statusMark === ServerRowLook.PausedDot ? Assets.colors.systemOrange
               : root.statusMark === ServerRowLook.ConnectedDot ? Assets.colors.systemGreen : "transparent"
        border.width: root.statusMark === ServerRowLook.SelectedRing ? (root.compact ? 1.5 : 2) : 0
        border.color: Assets.colors.systemAccent
    }
    Loader {
        id: spinnerLoader

        active: root.statusMark === ServerRowLook.SpinnerMark
        visible: active
        anchors.right: status.right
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
        id: star

        objectName: "serverRowStar"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasFavoriteToggle
        // the symbol is the button's content, in 22 by 28 points
        implicitWidth: 22
        implicitHeight: 28
        horizontalPadding: 3
        verticalPadding: 6
        contentItem: SymbolImage {
            name: root.isFavorite ? "star.fill" : "star"
            color: root.isFavorite ? Assets.colors.yellow
                   : root.isHovered ? Assets.colors.systemYellow : Assets.colors.separators
        }
        onClicked: root.favoriteToggled()
    }
}
