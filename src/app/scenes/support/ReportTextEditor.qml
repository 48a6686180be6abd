pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Varnhold
import Varnhold.Resources

// The multi-line plain-text input of the support forms: a placeholder while empty, a border that
// shows focus and errors, and a blue glow while focused. The caller owns the text: it shows the
// caller's text and reports every edit through edited(); there is no length limit.
Item {
    id: root

    required property string text
    required property string placeholder
    required property real frameHeight
    property bool hasValidationError: false
    readonly property bool isFocused: area.activeFocus
    // the inset above and below the text: one line centred in a short editor, a margin in a tall one
    readonly property real verticalInset: root.frameHeight > 60 ? 12 : Math.max(0, (root.frameHeight - 20) * 0.5)
    readonly property real horizontalInset: 12

    signal edited(string text)

    implicitWidth: 200
    implicitHeight: root.frameHeight
    height: root.frameHeight

    // The glow: rings fading outwards, as the editor's inside stays clear.
    Repeater {
        model: root.isFocused ? 4 : 0

        delegate: Rectangle {
            required property int index

            x: -(index + 1) * 2
            y: -(index + 1) * 2
            width: root.width + (index + 1) * 4
            height: root.height + (index + 1) * 4
            radius: 5 + (index + 1) * 2
            color: "transparent"
            border.width: 2
            border.color: Qt.alpha(Assets.colors.skyBlue, 0.2 * (4 - index) / 4)
        }
    }
    Flickable {
        id: flick

        objectName: "editorFlickable"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: area.implicitHeight

        TextArea.flickable: TextArea {
            id: area

            objectName: "editorText"
            text: root.text
            textFormat: TextEdit.PlainText
            // at spaces only: falling back to any break point on a long unbroken run (a pasted
            // megabyte of one token) took minutes of layout
            wrapMode: TextEdit.WordWrap
            selectByMouse: true
            color: Assets.colors.primaryText
            selectionColor: Assets.colors.mainBlue
            selectedTextColor: Assets.colors.onAccent
            font.family: Fonts.family
            font.pixelSize: 15
            leftPadding: root.horizontalInset
            rightPadding: root.horizontalInset
            topPadding: root.verticalInset
            bottomPadding: root.verticalInset
            background: null
            // the caller's text comes back through the binding; a same text keeps the caret
            onTextChanged: {
                if (area.text !== root.text)
                    root.edited(area.text)
            }
        }
        ScrollBar.vertical: ScrollBar {
            objectName: "editorScrollBar"
            policy: root.frameHeight > 60 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
    }
    Text {
        objectName: "editorPlaceholder"
        x: root.horizontalInset
        y: root.verticalInset
        width: root.width - 2 * root.horizontalInset
        visible: root.text.length === 0
        text: root.placeholder
        elide: Text.ElideRight
        color: Assets.colors.primaryText
        opacity: 0.45
        font.family: Fonts.family
        font.pixelSize: 15
    }
    HairlineBorder {
        objectName: "editorBorder"
        radius: 5
        lineWidth: root.isFocused ? 1 : 0.5
        lineColor: root.hasValidationError ? Assets.colors.errorText : root.isFocused ? Assets.colors.mainBlue : Assets.colors.separators
    }
}
