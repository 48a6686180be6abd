import QtQuick
import Varnhold
import Varnhold.Resources

// The statistics tab's sidebar: its one always-selected overview row while signed in, the
// shared sign-in sidebar while signed out.
Item {
    id: root

    required property bool signedIn

    Column {
        objectName: "statisticsSidebar"
        anchors.fill: parent
        anchors.margins: 12
        visible: root.signedIn
        spacing: 8

        Text {
            text: Texts.statistics
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.weight: Font.DemiBold
            font.pixelSize: 15
        }
        OverviewSidebarRow {
            objectName: "overviewRow"
            width: parent.width
            symbol: "slider.horizontal.3"
            title: Texts.overview
            isSelected: true
        }
    }
    Item {
        objectName: "signedOutSidebar"
        anchors.fill: parent
        anchors.margins: 8
        visible: !root.signedIn
    }
}
