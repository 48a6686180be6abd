pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold

// The shared rows and buttons in one column, each counting what it reports.
Item {
    id: root

    property int linkClicks: 0
    property int tappedRow: -1
    property int backs: 0
    property int logouts: 0
    property string sidebarTapped: ""
    property int plainClicks: 0
    readonly property int hoveredRow: hover.index

    HoverIndex {
        id: hover
    }
    ColumnLayout {
        width: 420
        spacing: 0

        ProfileLinkButton {
            objectName: "link"
            Layout.fillWidth: true
            icon: "person.circle"
            title: "Privacy Policy"
            onAction: root.linkClicks += 1
        }
        Repeater {
            model: 3

            delegate: ControlPanelButtonContent {
                id: row

                objectName: "panelRow" + row.index
                Layout.fillWidth: true
                btnImage: "gear"
                btnTitle: "Row " + row.index
                additionalParameters: row.index > 0
                isMultifactorEnabled: row.index === 2
                iconBackgroundColor: "#1F5EFF"
                iconTintColor: "white"
                iconSize: Qt.size(20, 20)
                hoveredIndex: hover
                onTap: root.tappedRow = row.index
            }
        }
        ContactUsFlowBackHeader {
            objectName: "backHeader"
            title: "Report a problem"
            onBack: root.backs += 1
        }
        LogoutButton {
            objectName: "logout"
            Layout.fillWidth: true
            onAction: root.logouts += 1
        }
        SideBarMenuItemView {
            objectName: "sidebarItem"
            Layout.fillWidth: true
            icon: "gear"
            title: "Settings"
            isSelected: false
            onDidTap: title => root.sidebarTapped = title
        }
        NoPressEffectButtonStyle {
            objectName: "plainButton"
            onClicked: root.plainClicks += 1

            contentItem: Text {
                text: "Plain"
            }
        }
    }
}
