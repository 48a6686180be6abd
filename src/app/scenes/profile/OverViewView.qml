pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The overview page: signed in, the account card (e-mail with copy, the week's usage); signed
// out, the card for signed-in users only; then the control panel. Wide above 800.
Item {
    id: root

    required property bool isLoggedIn
    required property bool isMultifactorEnabled
    required property bool hasEmailCard
    required property accountInfoCard emailCard
    required property bool hasUsageCard
    required property accountInfoCard usageCard
    // {title, symbol, showsState, colours, action} per row
    required property var controlRows
    readonly property bool wide: root.width > 800

    // an OverViewAction as {kind, screeen}
    signal recieveAction(var action)

    objectName: "overViewView"

    // crossing 800 fades the new arrangement in
    onWideChanged: arrangementFade.restart()

    NumberAnimation {
        id: arrangementFade

        target: page
        property: "opacity"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.InOutQuad
    }
    Flickable {
        id: scroller

        objectName: "overviewScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 32
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: page

            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 10

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: Texts.overview
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.weight: Font.Medium
                font.pixelSize: 21
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: Texts.overview_view_subtitle
                color: Assets.colors.secondaryText
                font.family: Fonts.family
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 0.6
                Layout.rightMargin: 0.6
                spacing: 16

                AccountInfoSection {
                    objectName: "accountInfoSection"
                    Layout.fillWidth: true
                    visible: root.isLoggedIn
                    wide: root.wide
                    hasEmailCard: root.hasEmailCard
                    emailCard: root.emailCard
                    hasUsageCard: root.hasUsageCard
                    usageCard: root.usageCard
                }
                AccountNotLoggedInCard {
                    objectName: "accountNotLoggedInCard"
                    Layout.fillWidth: true
                    Layout.leftMargin: -0.6
                    Layout.rightMargin: -0.6
                    visible: !root.isLoggedIn
                }
                ControlPanel {
                    objectName: "controlPanel"
                    Layout.fillWidth: true
                    rows: root.controlRows
                    isMultifactorEnabled: root.isMultifactorEnabled
                    onTapped: action => root.recieveAction(action)
                }
            }
        }
    }
}
