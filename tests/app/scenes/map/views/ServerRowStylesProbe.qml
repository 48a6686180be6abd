pragma ComponentBehavior: Bound
import QtQuick
import Varnhold

// A compact row connecting with its spinner and ring, and a detailed row connected.
Column {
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
