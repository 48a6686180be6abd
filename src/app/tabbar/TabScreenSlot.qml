pragma ComponentBehavior: Bound
import QtQuick

// Where one tab's screen is shown: the screen once the tab bar has it, or the text that stands
// for a screen that could not be made.
Item {
    id: root

    required property int tab
    // the tab bar's {tab, screen, missingText} entries
    required property var entries
    readonly property var entry: root.entries.find(candidate => candidate.tab === root.tab) ?? null
    readonly property Item screen: root.entry ? root.entry.screen : null

    onScreenChanged: {
        if (root.screen) {
            // at its size before it shows: a screen made for a tab already selected appears at once
            root.screen.width = root.width
            root.screen.height = root.height
            root.screen.parent = root
            root.screen.anchors.fill = root
        }
    }

    // made only for a missing screen: empty, it still loaded its font before the first frame
    Repeater {
        model: root.entry && root.entry.missingText.length > 0 ? 1 : 0

        delegate: Text {
            objectName: "missingScreen"
            anchors.centerIn: parent
            text: root.entry.missingText
        }
    }
}
