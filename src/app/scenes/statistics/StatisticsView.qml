pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The statistics tab: the content column and, at the trailing edge behind a hairline, the 246 pt
// sidebar. Signed out, the content is the locked card and no section is built.
Screen {
    id: root

    required property StatisticsViewModel viewModel
    readonly property bool signedIn: root.viewModel.output.isLoggedIn
    // the session's clock ticks every second: a tab out of sight keeps its last time instead of
    // laying its texts out again each second
    property string sessionTime

    Binding {
        target: root
        property: "sessionTime"
        value: root.viewModel.usageTimeInterval
        when: root.shown
        restoreMode: Binding.RestoreNone
    }

    objectName: "statisticsScreen"
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: sidebar

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 246
        color: Assets.colors.background

        StatisticsSideBar {
            anchors.fill: parent
            viewModel: root.viewModel
        }
    }
    Hairline {
        id: separator

        vertical: true
        anchors.right: sidebar.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: separator.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: Assets.colors.background

        // one of the two layouts at a time: signed out, no section exists
        Repeater {
            model: root.signedIn ? 1 : 0

            delegate: Item {
                anchors.fill: parent
                anchors.topMargin: 16
                anchors.leftMargin: 16
                anchors.rightMargin: 16

                Flickable {
                    id: scroll

                    // the measured content width the sections lay themselves out on; later changes glide
                    property real availableWidth: scroll.width
                    property bool measured: false

                    objectName: "statisticsScroll"
                    anchors.fill: parent
                    contentHeight: sections.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Behavior on availableWidth {
                        enabled: scroll.measured

                        NumberAnimation {
                            duration: 300
                            easing.type: Easing.InOutQuad
                        }
                    }
                    // the first measurement is taken as it is
                    onAvailableWidthChanged: if (scroll.availableWidth > 0) scroll.measured = true

                    Column {
                        id: sections

                        width: scroll.width

                        Column {
                            width: parent.width
                            spacing: 10

                            Text {
                                text: Texts.overview
                                color: Assets.colors.primaryText
                                font.family: Fonts.family
                                font.weight: Font.Medium
                                font.pixelSize: 21
                            }
                            Text {
                                text: Texts.overview_subtitle
                                color: Assets.colors.secondaryText
                                font.family: Fonts.family
                                font.pixelSize: 13
                            }
                        }
                        StatisticsConnectionCards {
                            objectName: "connectionCards"
                            x: 0.3
                            width: parent.width - 0.6
                            output: root.viewModel.output
                            availableWidth: scroll.availableWidth
                            onCopy: ip => root.viewModel.copyIPAddress(ip)
                        }
                        Column {
                            objectName: "activityOverview"
                            x: 0.3
                            width: parent.width - 0.6
                            topPadding: 16
                            spacing: 10

                            Text {
                                text: Texts.activity_overview
                                color: Assets.colors.primaryText
                                font.family: Fonts.family
                                font.weight: Font.Medium
                                font.pixelSize: 15
                            }
                            Text {
                                text: Texts.overview_subtitle
                                color: Assets.colors.secondaryText
                                font.family: Fonts.family
                                font.pixelSize: 13
                            }
                        }
                        StatisticsActivityCards {
                            objectName: "activityCards"
                            x: 0.3
                            width: parent.width - 0.6
                            output: root.viewModel.output
                            usageTimeInterval: root.sessionTime
                            availableWidth: scroll.availableWidth
                        }
                        BarChartView {
                            objectName: "barChart"
                            x: 0.3
                            width: parent.width - 0.6
                            bars: root.viewModel.output.weeklyStyats
                            availableWidth: scroll.availableWidth
                            shown: root.shown
                            onAppeared: root.viewModel.handleOnChartViewAppear()
                        }
                    }
                }
            }
        }
        Repeater {
            model: root.signedIn ? 0 : 1

            delegate: Item {
                anchors.fill: parent
                anchors.topMargin: 16
                anchors.leftMargin: 16
                anchors.rightMargin: 16

                Column {
                    objectName: "signedOutContent"
                    width: parent.width
                    spacing: 16

                    Column {
                        width: parent.width
                        spacing: 10

                        Text {
                            text: Texts.statistics
                            color: Assets.colors.primaryText
                            font.family: Fonts.family
                            font.weight: Font.Medium
                            font.pixelSize: 21
                        }
                        Text {
                            text: Texts.overview_subtitle
                            color: Assets.colors.secondaryText
                            font.family: Fonts.family
                            font.pixelSize: 13
                        }
                    }
                    StatisticsLockedCard {
                        objectName: "lockedCard"
                        width: parent.width
                    }
                }
            }
        }
    }
}
