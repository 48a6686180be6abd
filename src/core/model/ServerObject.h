#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class JsonReader;
class ServerObject;
struct City;
struct CountryServersGroup;

// The marker state of a location on the map.
enum class AnnotationViewState { normal, selected, connecting, connected, paused };

// Locations are shared: every holder keeps the same instance, so a flag set through one is seen by all.
using ServerObjectPtr = std::shared_ptr<ServerObject>;

// One connectable location (a city of the service) with its selection and tunnel flags.
class ServerObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString city READ city CONSTANT)
    Q_PROPERTY(QString country READ country CONSTANT)
    Q_PROPERTY(QString cityCode READ cityCode CONSTANT)
    Q_PROPERTY(QString countryCode READ countryCode CONSTANT)
    Q_PROPERTY(double latitude READ latitude CONSTANT)
    Q_PROPERTY(double longitude READ longitude CONSTANT)
    Q_PROPERTY(bool isPrivate READ isPrivate CONSTANT)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setSelected NOTIFY annotationStateChanged)
    Q_PROPERTY(bool isConnected READ isConnected WRITE setConnected NOTIFY annotationStateChanged)
    Q_PROPERTY(bool isPaused READ isPaused WRITE setPaused NOTIFY annotationStateChanged)
public:
    struct Coordinate
    {
        double latitude = 0;
        double longitude = 0;
        bool operator==(const Coordinate &) const = default;
    };

    // Stores the flags as given; the marker starts normal whatever they are.
    ServerObject(std::optional<QStringList> apiGateways, QString city, Coordinate coordinates, QString country,
                 QString cityCode, QString countryCode, bool isSelected, bool isConnected, bool isPaused,
                 bool isPrivate);

    static ServerObjectPtr fromCity(const City &city);
    // The stored form (server cache, recent connections); the marker starts normal.
    static ServerObjectPtr fromJson(const JsonReader &reader);
    QJsonObject toJson() const;

    // Groups by country: bigger groups first, then by country name; cities by name (stable).
    static QList<CountryServersGroup> groupByCountry(const QList<ServerObjectPtr> &servers);

    const std::optional<QStringList> &apiGateways() const { return m_apiGateways; }
    const QString &city() const { return m_city; }
    const Coordinate &coordinates() const { return m_coordinates; }
    double latitude() const { return m_coordinates.latitude; }
    double longitude() const { return m_coordinates.longitude; }
    const QString &country() const { return m_country; }
    const QString &cityCode() const { return m_cityCode; }
    const QString &countryCode() const { return m_countryCode; }
    bool isPrivate() const { return m_isPrivate; }

    bool isSelected() const { return m_isSelected; }
    bool isConnected() const { return m_isConnected; }
    bool isPaused() const { return m_isPaused; }
    // Every write republishes the marker state, also when the value does not change.
    void setSelected(bool selected);
    void setConnected(bool connected);
    void setPaused(bool paused);

    AnnotationViewState annotationState() const { return m_annotationState; }
    // Publishes a state the flags do not derive (the map's connecting marker).
    void setAnnotationState(AnnotationViewState state);

signals:
    void annotationStateChanged(AnnotationViewState state);

private:
    void updateAnnotationState();

    const std::optional<QStringList> m_apiGateways;
    const QString m_city;
    const Coordinate m_coordinates;
    const QString m_country;
    const QString m_cityCode;
    const QString m_countryCode;
    const bool m_isPrivate;
    bool m_isSelected;
    bool m_isConnected;
    bool m_isPaused;
    AnnotationViewState m_annotationState = AnnotationViewState::normal;
};

// The same place: city, coordinates, country and city code; nothing else takes part.
bool operator==(const ServerObject &a, const ServerObject &b);
// Both absent, or both present and the same place.
bool sameLocation(const ServerObjectPtr &a, const ServerObjectPtr &b);
