pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// One line of the picker's list, drawn by its kind: a separator, a section header, the
// no-results block, or a row that chooses a location.
Item {
    id: root

    required property ServerPickerModel picker
    required property int index
    required property int kind
    required property string title
    required property string subtitle
    required property string countryCode
    required property string hoverId
    required property bool isMarked

    readonly property bool isChoice: root.kind !== ServerPickerRowKind.Separator
                                     && root.kind !== ServerPickerRowKind.Header
                                     && root.kind !== ServerPickerRowKind.NoResults

    implicitHeight: {
        switch (root.kind) {
        case ServerPickerRowKind.Separator:
            return 12.5
        case ServerPickerRowKind.Header:
            return header.implicitHeight
        case ServerPickerRowKind.NoResults:
            return noResults.implicitHeight
        }
        return choice.implicitHeight
    }

    Hairline {
        visible: root.kind === ServerPickerRowKind.Separator
        y: 6
        width: root.width
        color: Assets.colors.separator
    }
    Text {
        id: header

        visible: root.kind === ServerPickerRowKind.Header
        width: root.width
        topPadding: 2
        bottomPadding: 4
        leftPadding: 12
        rightPadding: 12
        text: header.visible ? root.title : ""
        color: Assets.colors.secondaryLabel
        font.family: Fonts.family
        font.pixelSize: 13
        horizontalAlignment: Text.AlignLeft
    }
    Column {
        id: noResults

        objectName: root.kind === ServerPickerRowKind.NoResults ? "pickerNoResults" : ""
        visible: root.kind === ServerPickerRowKind.NoResults
        width: root.width
        topPadding: 40
        bottomPadding: 40
        spacing: 12

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            name: noResults.visible ? "magnifyingglass" : ""
            color: Assets.colors.secondaryLabel
        }
        Text {
            width: noResults.width
            text: noResults.visible ? root.title : ""
            color: Assets.colors.primaryLabel
            font.family: Fonts.family
            font.pixelSize: 14
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            width: noResults.width
            leftPadding: 16
            rightPadding: 16
            text: noResults.visible ? root.subtitle : ""
            color: Assets.colors.secondaryLabel
            font.family: Fonts.family
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
    ServerDropdownChoice {
        id: choice

        visible: root.isChoice
        width: root.width
        picker: root.picker
        kind: root.kind
        title: root.title
        subtitle: root.subtitle
        countryCode: root.countryCode
        hoverId: root.hoverId
        isMarked: root.isMarked
        onChosen: root.picker.dispatchInput(ServerPickerModel.ChooseRow, root.index)
        onToggled: root.picker.dispatchInput(ServerPickerModel.ToggleCountry, root.countryCode)
    }
}
