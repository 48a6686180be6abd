pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The Appearance page: where the icon shows and which theme, three picture cards each.
Flickable {
    id: root

    required property SettingsViewModel viewModel
    readonly property real spacing: root.viewModel.cardSpacing(root.width)

    contentWidth: width
    contentHeight: content.implicitHeight + 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: content

        width: root.width
        spacing: 16

        SettingsPageTitle {
            title: Texts.appearance
            subtitle: Texts.appearance_subtitle
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 0.6
            Layout.rightMargin: 0.6
            spacing: 16

            AppearanceSection {
                objectName: "iconLocationSection"
                Layout.fillWidth: true
                title: Texts.appearance_app_icon_location
                description: Texts.appearance_app_icon_location_description
                cards: root.viewModel.state.iconLocationCards
                spacing: root.spacing
                onChosen: value => root.viewModel.dispatchAction(SettingsViewModel.SetIconLocation, value)
            }
            AppearanceSection {
                objectName: "themeSection"
                Layout.fillWidth: true
                title: Texts.appearance_choose_look
                description: Texts.appearance_choose_look_description
                cards: root.viewModel.state.themeCards
                spacing: root.spacing
                onChosen: value => root.viewModel.dispatchAction(SettingsViewModel.SetAppTheme, value)
            }
        }
    }
}
