pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The connection panel of the map tab and of the popover: search bar, main button, the
// favourites/recent switch (hidden by any search text) and the server list. It shows its
// model's state and hands every action to it; the hosts differ only in the two paddings.
Rectangle {
    id: root

    required property ConnectionPanelModel panel
    property real bottomPadding: 20
    property real contentBottomInset: 2

    objectName: "connectionPanel"
    color: SystemColors.controlBackground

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
                    objectName: "segmentFavorites"
                    width: (parent.width - 0.5) / 2
                    height: 34
                    title: "Favorites"
                    isSelected: root.panel.favoritesSelected
                    roundsLeft: !Texts.mirrored
                    onTapped: root.panel.selectSegment(true)
                }
                Rectangle {
                    width: 0.5
                    height: 34
                    color: Assets.colors.separators
                }
                SegmentButtonView {
                    objectName: "segmentRecent"
                    width: (parent.width - 0.5) / 2
                    height: 34
                    title: "Recent"
                    isSelected: !root.panel.favoritesSelected
                    roundsLeft: Texts.mirrored
                    onTapped: root.panel.selectSegment(false)
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 5
                antialiasing: true
                color: "transparent"
                // a hairline at the panel's right edge would fall between pixels
                border.width: 1
                border.color: Assets.colors.separators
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
