pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// One row of each background, on the panel's background: the rows' tints are translucent.
Rectangle {
    color: Assets.colors.app_base_bg

    Column {
        x: 8
        y: 8
        width: 260
        spacing: 8

        Repeater {
            model: [
                {name: "connecting", background: ServerRowLook.ConnectingBackground, mark: ServerRowLook.NoMark},
                {name: "selected", background: ServerRowLook.SelectedBackground, mark: ServerRowLook.SelectedRing},
                {name: "paused", background: ServerRowLook.PausedBackground, mark: ServerRowLook.PausedDot},
                {name: "connected", background: ServerRowLook.ConnectedBackground, mark: ServerRowLook.ConnectedDot},
                {name: "plain", background: ServerRowLook.PlainBackground, mark: ServerRowLook.NoMark}
            ]

            delegate: ServerRowView {
                required property var modelData

                objectName: modelData.name + "Row"
                width: 260
                title: "France"
                subtitle: "Paris"
                countryCode: "FRA"
                hasFavoriteToggle: true
                rowBackground: modelData.background
                statusMark: modelData.mark
            }
        }
    }
}
