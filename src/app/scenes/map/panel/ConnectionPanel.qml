pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The connection panel of the map tab and of the popover: search bar, main button, the
// favourites/recent switch (hidden by any search text) and the server list. It shows its
// model's state and hands every action to it; the hosts differ only in the two paddings. The
// popover, which does not name it, is handed this file by whoever composes it.
Rectangle {
    id: root

    required property ConnectionPanelModel panel
    // the empty space below the list, and after the end of its content
    required property real bottomPadding
    required property real contentBottomInset

    objectName: "connectionPanel"
    color: Assets.colors.controlBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: root.bottomPadding
        spacing: 0

        SearchBarView {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 12
            searchText: root.panel.searchText
            onSearchTextEdited: text => root.panel.editSearchText(text)
            onSearchChanged: text => root.panel.reportSearchText(text)
        }
        ConnectionButtonView {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 16
            panel: root.panel
        }
        Item {
            objectName: "segmentSwitch"
            visible: root.panel.showsSegmentSwitch
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 12
            Layout.preferredHeight: 34

            Row {
                anchors.fill: parent

                SegmentButtonView {
                    id: favoritesHalf

                    objectName: "segmentFavorites"
                    // whole pixels, so the divider and the other half stay on the grid
                    width: Math.round((parent.width - divider.width) / 2)
                    height: 34
                    title: "Favorites"
                    isSelected: root.panel.favoritesSelected
                    roundsLeft: !Texts.mirrored
                    onTapped: root.panel.selectSegment(true)
                }
                Hairline {
                    id: divider

                    vertical: true
                    height: 34
                }
                SegmentButtonView {
                    objectName: "segmentRecent"
                    width: parent.width - favoritesHalf.width - divider.width
                    height: 34
                    title: "Recent"
                    isSelected: !root.panel.favoritesSelected
                    roundsLeft: Texts.mirrored
                    onTapped: root.panel.selectSegment(false)
                }
            }
            HairlineBorder {
                radius: 5
            }
        }
        ServerListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            listModel: root.panel.list
            searchText: root.panel.searchText
            contentBottomInset: root.contentBottomInset
        }
    }
}
