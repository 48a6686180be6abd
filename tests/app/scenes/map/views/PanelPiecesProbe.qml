pragma ComponentBehavior: Bound
import QtQuick
import Varnhold

// The panel's search bar, a country header and a row on their own, each counting what it reports.
Column {
    id: probe

    property string text: "osl"
    property var reported: []
    property int edits: 0
    property int headerTaps: 0
    property int expands: 0
    property int rowTaps: 0
    property int stars: 0

    width: 260
    spacing: 8

    SearchBarView {
        width: probe.width
        searchText: probe.text
        onSearchTextEdited: text => {
            probe.edits += 1
            probe.text = text
        }
        onSearchChanged: text => probe.reported = probe.reported.concat([text])
    }
    CountryHeaderView {
        objectName: "probeHeader"
        width: probe.width
        title: "France"
        countryCode: "FRA"
        cityCount: "3 cities"
        isSelectionEnabled: false
        onTapped: probe.headerTaps += 1
        onExpandToggled: probe.expands += 1
    }
    ServerRowView {
        objectName: "probeRow"
        width: probe.width
        title: "Norway"
        subtitle: "Oslo"
        countryCode: "NOR"
        hasFavoriteToggle: true
        isSelectionEnabled: false
        onTapped: probe.rowTaps += 1
        onFavoriteToggled: probe.stars += 1
    }
}
