pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The panel's server list: one ListView over the flat list model, so only the rows on screen
// exist. While a connection is made, switched or paused it is dimmed and takes no clicks.
ListView {
    id: root

    required property ServerListModel listModel
    required property string searchText
    property real contentBottomInset: 2

    objectName: "serverList"
    model: root.listModel
    clip: true
    enabled: !root.listModel.isBusy
    opacity: root.listModel.isBusy ? 0.6 : 1.0
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: true
    leftMargin: 6
    rightMargin: 6
    // empty space after the content
    bottomMargin: root.contentBottomInset

    // A search text, blanks included, brings the results' section to the top.
    onSearchTextChanged: if (root.searchText.length > 0) scrollSoon.restart()

    function scrollToSearchResults() {
        const from = root.contentY
        root.positionViewAtIndex(root.listModel.searchResultsRow, ListView.Beginning)
        const to = root.contentY
        root.contentY = from
        scroll.to = to
        scroll.restart()
    }

    // on the next turn, once the rows of the new text are in
    Timer {
        id: scrollSoon

        interval: 0
        onTriggered: root.scrollToSearchResults()
    }
    NumberAnimation {
        id: scroll

        target: root
        property: "contentY"
        duration: 200
        easing.type: Easing.InOutQuad
    }

    delegate: Item {
        id: entry

        required property int index
        required property int kind
        required property string title
        required property string subtitle
        required property string countryCode
        required property bool showCountryInfo
        required property bool isFavorite
        required property bool hasFavoriteToggle
        required property bool isSelectionEnabled
        required property string cityCount
        required property string emptySymbol
        required property string emptyHint
        required property bool isSearchVariant
        required property int rowBackground
        required property int statusMark
        required property int flagRing
        required property int topGap
        required property string key

        // a row waiting in the pool for reuse
        property bool pooled: false

        objectName: "serverListEntry-" + entry.key
        // rows made ahead beyond the view's edges, and rows in the pool, leave the scene until they
        // come into view: the renderer walks every shown item on every frame
        visible: !entry.pooled && entry.y + entry.height > root.contentY && entry.y < root.contentY + root.height
        ListView.onPooled: entry.pooled = true
        ListView.onReused: entry.pooled = false
        width: root.width - root.leftMargin - root.rightMargin
        height: entry.topGap + (entry.kind === ServerListModel.LocationRow
                                || entry.kind === ServerListModel.CountryHeaderRow ? 48
                                : entry.kind === ServerListModel.TitleRow ? (entry.title.length > 0 ? 22 : 0)
                                : entry.kind === ServerListModel.EmptyRow ? (emptyStates.count > 0 ? emptyStates.itemAt(0).implicitHeight : 0)
                                : entry.key === "blockSeparator" ? 24.5 : 16.5)

        // only the entry's own kind is made: a hidden one would still be laid out, its texts shaped.
        // The repeaters themselves stay out of the scene: their rows are the entry's children, and
        // the renderer visits every shown item on each frame, empty ones too.
        Repeater {
            visible: false
            model: entry.kind === ServerListModel.LocationRow ? 1 : 0

            delegate: ServerRowView {
                objectName: "serverRow-" + entry.key
                y: entry.topGap
                width: entry.width
                height: 48
                title: entry.title
                subtitle: entry.subtitle
                countryCode: entry.countryCode
                showCountryInfo: entry.showCountryInfo
                isFavorite: entry.isFavorite
                hasFavoriteToggle: entry.hasFavoriteToggle
                isSelectionEnabled: entry.isSelectionEnabled
                rowBackground: entry.rowBackground
                // a pooled row takes another location's state: its own, at once
                easesStateChanges: !entry.pooled
                statusMark: entry.statusMark
                flagRing: entry.flagRing
                onTapped: root.listModel.activate(entry.index)
                onFavoriteToggled: root.listModel.toggleFavorite(entry.index)
            }
        }
        Repeater {
            visible: false
            model: entry.kind === ServerListModel.CountryHeaderRow ? 1 : 0

            delegate: CountryHeaderView {
                objectName: "countryHeader-" + entry.key
                y: entry.topGap
                width: entry.width
                height: 48
                title: entry.title
                countryCode: entry.countryCode
                cityCount: entry.cityCount
                isSelectionEnabled: entry.isSelectionEnabled
                isSearchVariant: entry.isSearchVariant
                onTapped: root.listModel.activate(entry.index)
                onExpandToggled: root.listModel.toggleExpanded(entry.index)
            }
        }
        Repeater {
            visible: false
            model: entry.kind === ServerListModel.TitleRow && entry.title.length > 0 ? 1 : 0

            delegate: Text {
                objectName: "serverListTitle-" + entry.key
                // padded on the leading side: anchors follow a mirrored layout, a plain x would not
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: parent.right
                y: entry.topGap
                height: 22
                verticalAlignment: Text.AlignVCenter
                text: entry.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 13
                color: Assets.colors.secondaryLabel
            }
        }
        Repeater {
            id: emptyStates

            visible: false
            model: entry.kind === ServerListModel.EmptyRow ? 1 : 0

            delegate: EmptyServersView {
                objectName: "emptyServers"
                y: entry.topGap
                width: entry.width
                symbol: entry.emptySymbol
                title: entry.title
                hint: entry.emptyHint
            }
        }
        Repeater {
            visible: false
            model: entry.kind === ServerListModel.SeparatorRow ? 1 : 0

            delegate: Hairline {
                readonly property bool inset: entry.key === "blockSeparator"

                x: inset ? 8 : 0
                y: 8
                width: entry.width - 2 * x
            }
        }
    }
}
