pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The refer-a-friend page: the share link with copy, the programme's steps (side by side above
// 800) and the way to the programme's page.
Item {
    id: root

    // {title, description, icon} per step
    required property var instructionSteps
    // "" for none
    required property string linkForShared
    readonly property bool wide: root.width > 800

    signal copyLinkTapped()
    signal learnMoreTapped()

    objectName: "referFriendView"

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

        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 82
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: page

            x: 16.6
            y: 16
            width: scroller.width - 33.2
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: Texts.refer_a_friend
                    color: Assets.colors.primaryText
                    font.family: Fonts.family
                    font.weight: Font.Medium
                    font.pixelSize: 21
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: Texts.refer_a_friend_subtitle
                    color: Assets.colors.secondaryText
                    font.family: Fonts.family
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 15

                Rectangle {
                    objectName: "referralLinkCard"
                    Layout.fillWidth: true
                    implicitHeight: Math.ceil(card.implicitHeight) + 32
                    radius: 5
                    color: Assets.colors.bgForTables
                    border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
                    border.color: Assets.colors.separators

                    ColumnLayout {
                        id: card

                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 10

                        RowLayout {
                            spacing: 10

                            Image {
                                Layout.preferredWidth: 32
                                Layout.preferredHeight: 32
                                source: Assets.images.logApp
                                sourceSize.width: 32
                                sourceSize.height: 32
                                fillMode: Image.PreserveAspectFit
                            }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignLeft
                                text: Texts.get_3_months_free
                                color: Assets.colors.primaryText
                                font.family: Fonts.family
                                font.weight: Font.Medium
                                font.pixelSize: 19
                                wrapMode: Text.Wrap
                            }
                        }
                        SharedLinkWithCopy {
                            Layout.fillWidth: true
                            link: root.linkForShared
                            onCopied: root.copyLinkTapped()
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: Texts.referral_description
                            color: Assets.colors.secondaryText
                            font.family: Fonts.family
                            font.pixelSize: 11
                            wrapMode: Text.Wrap
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: Texts.how_it_works
                        color: Assets.colors.primaryText
                        font.family: Fonts.family
                        font.weight: Font.Medium
                        font.pixelSize: 15
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: "Refer a friend to Varnhold and earn rewards when they activate their subscription"
                        color: Assets.colors.secondaryText
                        font.family: Fonts.family
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                    GridLayout {
                        objectName: root.wide ? "referralStepsWide" : "referralStepsCompact"
                        Layout.fillWidth: true
                        columns: root.wide ? Math.max(1, root.instructionSteps.length) : 1
                        columnSpacing: 10
                        rowSpacing: 10

                        Repeater {
                            model: root.instructionSteps

                            delegate: InstructionCard {
                                required property var modelData

                                // equal shares of the width
                                Layout.fillWidth: true
                                Layout.preferredWidth: 10
                                Layout.alignment: Qt.AlignTop
                                icon: modelData.icon
                                title: modelData.title
                                description: modelData.description
                            }
                        }
                    }
                    LearnMoreButton {
                        objectName: "learnMoreButton"
                        Layout.fillWidth: true
                        onTapped: root.learnMoreTapped()
                    }
                }
            }
        }
    }
}
