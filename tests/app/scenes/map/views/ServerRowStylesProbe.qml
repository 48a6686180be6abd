pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// A compact row connecting with its spinner and ring, and a detailed row connected, on the panel's
// background: the rows' tints are translucent.
Rectangle {
    implicitWidth: rows.width + 16
    implicitHeight: rows.implicitHeight + 16
    color: Assets.colors.app_base_bg

    Column {
        id: rows

        x: 8
        y: 8
        width: 260
        spacing: 8

        ServerRowView {
            objectName: "compactRow"
            width: parent.width
            title: "Norway"
            subtitle: "Oslo"
            countryCode: "NOR"
            style: ServerRowLook.Compact
            rowBackground: ServerRowLook.ConnectingBackground
            statusMark: ServerRowLook.SpinnerMark
            flagRing: BorderAnimationState.Animating
        }
        ServerRowView {
            objectName: "detailedRow"
            width: parent.width
            title: "France"
            subtitle: "Paris"
            countryCode: "FRA"
            style: ServerRowLook.Detailed
            rowBackground: ServerRowLook.SelectedBackground
            statusMark: ServerRowLook.SelectedRing
        }
    }
}
