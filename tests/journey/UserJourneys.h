#pragma once

#include <QPointF>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

#include "JourneyFixture.h"

struct MapAnnotation;

// The journeys that run in more than one language: the same window steps and outcomes, whatever
// language the user prefers. Call them through ASSERT_NO_FATAL_FAILURE.
class UserJourneys : public JourneyFixture
{
protected:
    // First start signed out, the browser's sign-in page, then signed in by a second launch.
    void signInJourney();
    // Connect from a search, see it everywhere, switch on the map, pause, resume, disconnect,
    // connect elsewhere from the list and disconnect again.
    void connectJourney();

    // Clears the search, types `text` and clicks the result row of city `cityCode`.
    bool pickFromSearch(const QString &text, const QString &cityCode);
    // Clicks the map's marker of city `cityCode`; its city's name goes to `title`.
    bool clickMarker(const QString &cityCode, QString &title);
    // The marker of city `cityCode` on the shown map is drawn connected.
    bool markerConnected(const QString &cityCode);
    // The size, in points, the marker of city `cityCode` is drawn at on the shown map; 0 when none.
    double markerSize(const QString &cityCode);
    // Connected to `city`: the panel names it with its pause control beside it, and the tab bar's
    // status line names the panel's country.
    bool showsConnectedTo(const QString &city);
    // The city codes of the connect requests the local service took, in order.
    QStringList connectedCities() const;
    // The text of the item `objectName` inside the item `within`.
    QString textWithin(const QString &within, const QString &objectName);

    static inline const QString mapTab = QStringLiteral("tabButton-globe.americas.fill");
    static inline const QString statisticsTab = QStringLiteral("tabButton-bolt.horizontal.icloud");

private:
    // For proving that a broken wiring fails the journey at its step: the pointer's presses and
    // releases on items whose name starts with VARNHOLD_JOURNEY_DROP_INPUT go nowhere.
    void dropInputAsTheEnvironmentSays();

    std::unique_ptr<QObject> m_inputDropper;
    const MapAnnotation *shownMarker(const QString &cityCode);
    std::optional<QPointF> markerAt(const QString &cityCode, QString &title);
};
