pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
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
    color: Assets.colors.controlBackground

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
            color: Assets.colors.secondaryLabel
        }
        // the template alone: the style's field would bring its module into the first frame
        T.TextField {
            id: field

            objectName: "searchField"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - (clear.visible ? clear.width + 5 : 0)
            implicitHeight: Math.max(field.contentHeight, placeholder.implicitHeight) + field.topPadding
                            + field.bottomPadding
            text: root.searchText
            placeholderText: Texts.search_servers
            placeholderTextColor: Assets.colors.secondaryLabel
            color: Assets.colors.primaryText
            selectionColor: field.palette.highlight
            selectedTextColor: field.palette.highlightedText
            font.pixelSize: 13
            verticalAlignment: TextInput.AlignVCenter
            topPadding: 4
            bottomPadding: 4
            onTextEdited: root.searchTextEdited(field.text)
            onTextChanged: if (root.reporting) root.searchChanged(field.text)
            Component.onCompleted: root.reporting = true

            // aligned as the field's own text would start, then mirrored with the layout
            Text {
                id: placeholder

                x: field.leftPadding
                y: field.topPadding
                width: field.width - field.leftPadding - field.rightPadding
                height: field.height - field.topPadding - field.bottomPadding
                visible: field.length === 0 && field.preeditText.length === 0
                text: field.placeholderText
                color: field.placeholderTextColor
                font: field.font
                horizontalAlignment: field.effectiveHorizontalAlignment
                verticalAlignment: field.verticalAlignment
                elide: Text.ElideRight
                renderType: field.renderType
            }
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
                color: Assets.colors.secondaryLabel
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
        lineColor: root.isSearchFocused ? Assets.colors.systemAccent : Assets.colors.separators
    }
}
