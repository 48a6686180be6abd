pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Varnhold
import Varnhold.Resources

// The panel's upper part: what the button is about (unprotected, connecting, or a location with
// its ring, and beside the connected one its dot and pause control), then the main button. The
// state, title and action are the panel model's.
Column {
    id: root

    required property ConnectionPanelModel panel

    objectName: "connectionButton"
    spacing: 12

    Item {
        width: root.width
        height: 38

        // unprotected
        SummarySlot {
            anchors.fill: parent
            name: "summaryUnprotected"
            animation: root.panel.changeAnimation
            shown: root.panel.summary === ConnectionPanelModel.UnprotectedSummary

            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 6

                Rectangle {
                    width: 36
                    height: 36
                    radius: 18
                    color: Assets.colors.iconTileGrey

                    SymbolImage {
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        name: "lock.open.fill"
                        color: Assets.colors.openLockIcon
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 42
                    spacing: 4

                    Text {
                        width: parent.width
                        text: Texts.you_are_unprotected
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        font.letterSpacing: -0.43
                        color: Assets.colors.primaryText
                    }
                    Text {
                        width: parent.width
                        text: Texts.connect_to_vpn_for_security
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 11
                        font.letterSpacing: -0.43
                        color: Assets.colors.secondaryText
                    }
                }
            }

        }

        // connecting without a known location
        SummarySlot {
            anchors.fill: parent
            name: "summaryConnecting"
            animation: root.panel.changeAnimation
            shown: root.panel.summary === ConnectionPanelModel.ConnectingSummary

            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.right: parent.right
                spacing: 10

                Item {
                    width: 29
                    height: 29

                    Rectangle {
                        id: driveIcon

                        anchors.fill: parent
                        radius: width / 2
                        color: Assets.colors.popupBackground

                        SymbolImage {
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            name: "internaldrive"
                            color: Assets.colors.secondaryLabel
                        }
                    }
                    AnimatedBorderModifier {
                        anchors.centerIn: driveIcon
                        frameWidth: driveIcon.width
                        frameHeight: driveIcon.height
                        borderWidth: 1
                        gap: 3
                        borderState: BorderAnimationState.Animating
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 39
                    spacing: 4

                    Text {
                        width: parent.width
                        text: Texts.connecting
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        font.letterSpacing: -0.43
                        color: Assets.colors.primaryLabel
                    }
                    Text {
                        width: parent.width
                        text: Texts.connecting_subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 11
                        font.letterSpacing: -0.43
                        color: Assets.colors.secondaryLabel
                    }
                }
            }

        }

        // the location the button is about
        SummarySlot {
            anchors.fill: parent
            name: "summaryLocation"
            animation: root.panel.changeAnimation
            shown: root.panel.summary === ConnectionPanelModel.LocationSummary

            Item {
                anchors.fill: parent
                anchors.leftMargin: 4

                FadingFlag {
                    id: flag

                    objectName: "summaryFlag"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    diameter: 29
                    countryCode: root.panel.locationCountryCode
                    animation: root.panel.changeAnimation
                }
                AnimatedBorderModifier {
                    objectName: "summaryRing"
                    anchors.centerIn: flag
                    frameWidth: flag.width
                    frameHeight: flag.height
                    borderWidth: 1
                    gap: 3
                    borderState: root.panel.ringState
                }
                Column {
                    anchors.left: flag.right
                    anchors.leftMargin: 10
                    anchors.right: controls.left
                    anchors.rightMargin: 2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    FadingText {
                        objectName: "summaryCountry"
                        width: parent.width
                        text: root.panel.locationTitle
                        animation: root.panel.changeAnimation
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        font.letterSpacing: -0.43
                        color: Assets.colors.primaryText
                    }
                    FadingText {
                        objectName: "summaryCity"
                        width: parent.width
                        text: root.panel.locationCity
                        animation: root.panel.changeAnimation
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 12
                        font.letterSpacing: -0.43
                        color: Assets.colors.secondaryText
                    }
                }
                Row {
                    id: controls

                    anchors.right: parent.right
                    anchors.rightMargin: 1
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    visible: root.panel.showsConnectionControls

                    Rectangle {
                        objectName: "summaryDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: root.panel.statusDotPaused ? Assets.colors.systemOrange : Assets.colors.systemGreen
                    }
                    NoPressEffectButtonStyle {
                        id: pauseControl

                        objectName: "pauseControl"
                        // the template's tool tip: the style's is made at its first showing
                        T.ToolTip.visible: pauseControl.hovered
                        T.ToolTip.delay: 600
                        T.ToolTip.text: root.panel.pauseControlResumes ? Texts.resume : Texts.pause
                        contentItem: Rectangle {
                            implicitWidth: 30
                            implicitHeight: 30
                            radius: 8
                            antialiasing: true
                            color: pauseControl.hovered ? Assets.colors.handle : Assets.colors.idleButtonFill

                            SymbolImage {
                                anchors.centerIn: parent
                                width: 12
                                height: 12
                                name: root.panel.pauseControlResumes ? "play.fill" : "pause"
                                color: Assets.colors.primaryText
                            }

                            HairlineBorder {
                                radius: parent.radius
                            }
                        }
                        onClicked: {
                            if (root.panel.pauseControlResumes) {
                                root.panel.resumeNow()
                            } else {
                                pauseMenuLoader.active = true
                                const menu = pauseMenuLoader.item as T.Menu
                                menu.popup()
                            }
                        }
                    }
                }
            }
        }
    }

    NoPressEffectButtonStyle {
        id: mainButton

        objectName: "mainButton"
        anchors.horizontalCenter: parent.horizontalCenter
        contentItem: Item {
            implicitWidth: 220
            implicitHeight: 44

            Rectangle {
                objectName: "mainButtonShadow"
                visible: root.panel.buttonFilled
                anchors.fill: parent
                anchors.margins: mainButton.hovered ? -3 : -1
                radius: 8 + (mainButton.hovered ? 3 : 1)
                color: Assets.colors.shadow
                opacity: mainButton.hovered ? 0.15 : 0.1
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                antialiasing: true
                color: {
                    if (root.panel.buttonFilled)
                        return mainButton.hovered ? Qt.lighter(Assets.colors.mainBlue, 1.05)
                                                  : Qt.alpha(Assets.colors.mainBlue, 0.9)
                    if (mainButton.hovered)
                        return Assets.colors.handle
                    return Assets.colors.idleButtonFill
                }

                HairlineBorder {
                    visible: !root.panel.buttonFilled
                    radius: parent.radius
                }
            }
            FadingText {
                objectName: "mainButtonTitle"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.panel.buttonTitle
                animation: root.panel.changeAnimation
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: root.panel.buttonFilled ? 14 : 13
                font.weight: root.panel.buttonFilled ? Font.Medium : Font.Normal
                color: {
                    if (root.panel.buttonFilled)
                        return Assets.colors.onAccent
                    return mainButton.hovered ? Assets.colors.mainButtonTitleHovered : Assets.colors.mainButtonTitle
                }
            }
        }
        onClicked: root.panel.pressMainButton()
    }

    // made at its first opening: its style's module would hold up the first frame. Of no size,
    // the column leaves it out.
    Loader {
        id: pauseMenuLoader

        active: false
        source: "PauseMenu.qml"
    }
    Binding {
        target: pauseMenuLoader.item
        property: "panel"
        value: root.panel
        when: pauseMenuLoader.item !== null
    }
    // where the menu opens, as when it was the column's own
    Binding {
        target: pauseMenuLoader.item
        property: "parent"
        value: root
        when: pauseMenuLoader.item !== null
    }
}
