pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Varnhold
import Varnhold.Resources

// The panel's search field. It edits the host's text and reports every change after the first
// showing, whoever made it; the clear button also reports the empty text itself, so a clear is
// reported twice.
Rectangle {
    id: root

    required property string searchText
    readonly property bool isSearchFocused: field.activeFocus
    // the text in place when the bar is made is no change
    property bool reporting: false

    // the field's edit, for the host to store
    signal searchTextEdited(string text)
    signal searchChanged(string text)

    objectName: "searchBar"
    implicitHeight: 36
    radius: 8
    antialiasing: true
    color: SystemColors.textBackground

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 5

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            name: "magnifyingglass"
            color: SystemColors.secondaryLabel
        }
        TextField {
            id: field

            objectName: "searchField"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - (clear.visible ? clear.width + 5 : 0)
            text: root.searchText
            placeholderText: Texts.search_servers
            placeholderTextColor: SystemColors.secondaryLabel
            color: Assets.colors.primaryText
            font.pixelSize: 13
            background: null
            leftPadding: 0
            rightPadding: 0
            onTextEdited: root.searchTextEdited(field.text)
            onTextChanged: if (root.reporting) root.searchChanged(field.text)
            Component.onCompleted: root.reporting = true
        }
        NoPressEffectButtonStyle {
            id: clear

            objectName: "searchClear"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.searchText.length > 0
            contentItem: SymbolImage {
                implicitWidth: 14
                implicitHeight: 14
                name: "xmark.circle.fill"
                color: SystemColors.secondaryLabel
            }
            onClicked: {
                root.searchTextEdited("")
                root.searchChanged("")
            }
        }
    }

    HairlineBorder {
        objectName: "searchBarOutline"
        radius: parent.radius
        lineWidth: root.isSearchFocused ? 1 : 0.5
        lineColor: root.isSearchFocused ? SystemColors.accent : Assets.colors.separators
    }
}
