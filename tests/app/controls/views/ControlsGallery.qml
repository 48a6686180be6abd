pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// Every shared row and button on the screens' background, and every state of the flag ring in
// the two sizes the screens use (width 1 with a gap of 3, and without one).
Rectangle {
    id: root

    color: Assets.colors.app_base_bg

    HoverIndex {
        id: panelHover

        index: 1  // set by the list before any pointer movement
    }
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: links.implicitHeight
                color: Assets.colors.background

                ColumnLayout {
                    id: links

                    width: parent.width
                    spacing: 0

                    ProfileLinkButton {
                        objectName: "galleryLink"
                        Layout.fillWidth: true
                        icon: "person.circle"
                        title: Texts.accountinfo_privacy_policy
                    }
                    ProfileLinkButton {
                        Layout.fillWidth: true
                        icon: "gear"
                        title: Texts.accountinfo_terms
                    }
                }
            }
            LogoutButton {
                objectName: "galleryLogout"
                Layout.fillWidth: true
            }
            ContactUsFlowBackHeader {
                objectName: "galleryBack"
                title: Texts.settings
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: sidebar.implicitHeight + 16
                radius: 10
                color: Assets.colors.background

                ColumnLayout {
                    id: sidebar

                    x: 8
                    y: 8
                    width: parent.width - 16
                    spacing: 2

                    SideBarMenuItemView {
                        Layout.fillWidth: true
                        icon: "person.circle"
                        title: Texts.profile
                        isSelected: true
                        iconBackgroundColor: Assets.colors.mainBlue
                        iconForegroundColor: "white"
                    }
                    SideBarMenuItemView {
                        objectName: "gallerySidebar"
                        Layout.fillWidth: true
                        icon: "gear"
                        title: Texts.settings
                        isSelected: false
                        iconBackgroundColor: Assets.colors.mainGreen
                        iconForegroundColor: "white"
                    }
                    SideBarMenuItemView {
                        Layout.fillWidth: true
                        icon: "bolt.horizontal.icloud"
                        title: Texts.thread_protection
                        isSelected: false
                    }
                }
            }
            NoPressEffectButtonStyle {
                contentItem: Text {
                    text: Texts.update_varnhold
                    color: Assets.colors.mainBlue
                    font.family: Fonts.family
                    font.weight: Font.Medium
                    font.pixelSize: 13
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            implicitHeight: panel.implicitHeight
            radius: 12
            color: Assets.colors.background

            ColumnLayout {
                id: panel

                width: parent.width
                spacing: 0

                Repeater {
                    model: [
                        {icon: "person.circle", title: Texts.accountinfo_multifactor_auth_switcher_title, state: true, on: true},
                        {icon: "gear", title: Texts.settings, state: true, on: false},
                        {icon: "bolt.horizontal.icloud", title: Texts.thread_protection, state: false, on: false}
                    ]

                    delegate: ControlPanelButtonContent {
                        required property var modelData

                        objectName: "galleryPanel" + index
                        Layout.fillWidth: true
                        btnImage: modelData.icon
                        btnTitle: modelData.title
                        additionalParameters: modelData.state
                        isMultifactorEnabled: modelData.on
                        iconBackgroundColor: Assets.colors.tintedBlueButton
                        iconTintColor: Assets.colors.mainBlue
                        iconSize: Qt.size(20, 20)
                        hoveredIndex: panelHover
                    }
                }
            }
        }
    }
    GridLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        columns: 4
        columnSpacing: 48
        rowSpacing: 28

        Repeater {
            model: [
                {name: "normal", state: BorderAnimationState.Normal, gap: 3},
                {name: "selected", state: BorderAnimationState.Selected, gap: 3},
                {name: "animating", state: BorderAnimationState.Animating, gap: 3},
                {name: "paused", state: BorderAnimationState.Paused, gap: 3},
                {name: "normal-row", state: BorderAnimationState.Normal, gap: 0},
                {name: "selected-row", state: BorderAnimationState.Selected, gap: 0},
                {name: "animating-row", state: BorderAnimationState.Animating, gap: 0},
                {name: "paused-row", state: BorderAnimationState.Paused, gap: 0}
            ]

            delegate: Column {
                id: sample

                required property var modelData

                spacing: 10

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56
                    height: 56

                    Rectangle {
                        id: flag

                        anchors.centerIn: parent
                        width: 40
                        height: 40
                        radius: 20
                        color: Assets.colors.mainBlue

                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width - 8
                            height: 12
                            color: "white"
                            opacity: 0.8
                        }
                    }
                    AnimatedBorderModifier {
                        objectName: "ring-" + sample.modelData.name
                        anchors.centerIn: flag
                        frameWidth: flag.width
                        frameHeight: flag.height
                        borderWidth: 1
                        gap: sample.modelData.gap
                        borderState: sample.modelData.state
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: sample.modelData.name
                    color: Assets.colors.secondaryText
                }
            }
        }
    }
}
