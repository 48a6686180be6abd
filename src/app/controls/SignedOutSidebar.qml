pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The sidebar of the settings, profile and statistics tabs while no one is signed in: a
// welcome, the log-in and create-account buttons, and the agreement line whose two documents
// open in the browser. What the buttons do is the tab's.
Item {
    id: root

    required property string termsOfServiceURL
    required property string privacyPolicyURL

    signal logIn()
    signal createAccount()

    implicitWidth: 246
    implicitHeight: content.implicitHeight

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        RowLayout {
            objectName: "signedOutTitle"
            Layout.fillWidth: true
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            spacing: 8

            Image {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                source: Assets.images.launchLogo
                asynchronous: true  // made at start with the tabs, out of sight
                sourceSize.width: 36
                sourceSize.height: 36
                fillMode: Image.PreserveAspectFit
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "signedOutWelcome"
                    Layout.fillWidth: true
                    text: Texts.settings_welcome_title
                    color: Assets.colors.primaryText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.43
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.settings_log_in_to_continue
                    color: Assets.colors.secondaryText
                    font.pixelSize: 11
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 8

            Repeater {
                model: [
                    { name: "logInButton", title: Texts.login, filled: true },
                    { name: "createAccountButton", title: Texts.create_account, filled: false }
                ]

                delegate: NoPressEffectButtonStyle {
                    id: button

                    required property var modelData

                    objectName: button.modelData.name
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    onClicked: button.modelData.filled ? root.logIn() : root.createAccount()

                    contentItem: Rectangle {
                        radius: 8
                        color: button.modelData.filled ? Assets.colors.mainBlue
                                                       : Qt.alpha(Assets.colors.mainBlue, 0.15)

                        Text {
                            anchors.centerIn: parent
                            text: button.modelData.title
                            color: button.modelData.filled ? Assets.colors.onAccent : Assets.colors.mainBlue
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
        Text {
            id: agreement

            objectName: "agreement"
            Layout.fillWidth: true
            textFormat: Text.RichText
            text: SignedOutAgreement.html([Texts.settings_agree_prefix, Texts.terms_of_service,
                                           Texts.settings_agree_and, Texts.privacy_policy,
                                           Texts.settings_agree_suffix],
                                          root.termsOfServiceURL, root.privacyPolicyURL, Assets.colors.primaryText)
            color: Assets.colors.primaryText
            font.pixelSize: 10
            font.letterSpacing: -0.08
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            onLinkActivated: link => SignedOutAgreement.open(link)

            HoverHandler {
                cursorShape: agreement.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
