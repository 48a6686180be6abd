#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include <qcorotask.h>

#include "app/records/DataCenterInfo.h"

class GatewayServiceProtocol;
class LinksServiceProtocol;

// One data centre as the picker lists it.
struct DataCenterRow
{
    Q_GADGET
    QML_VALUE_TYPE(dataCenterRow)
    Q_PROPERTY(QString hostname MEMBER hostname)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QUrl flag MEMBER flag)
    Q_PROPERTY(bool hasFlag READ hasFlag)
public:
    QString hostname;
    QString title;  // "<city>, <country>"
    QString badge;  // the country's first two characters, shown without a flag
    QUrl flag;      // the country's flag image; empty when there is none

    bool hasFlag() const { return !flag.isEmpty(); }

    bool operator==(const DataCenterRow &) const = default;
};

struct GatewaySelectorOutput
{
    Q_GADGET
    QML_VALUE_TYPE(gatewaySelectorOutput)
    Q_PROPERTY(QList<DataCenterRow> dataCenters MEMBER dataCenters)
    Q_PROPERTY(QString selectedGateway MEMBER selectedGateway)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
    Q_PROPERTY(bool showsEmptyState MEMBER showsEmptyState)
public:
    QList<DataCenterRow> dataCenters;
    QString selectedGateway;  // the host of the marked row
    bool isLoading = false;
    bool showsEmptyState = false;  // no rows and no fetch running

    bool operator==(const GatewaySelectorOutput &) const = default;
};

// The API-gateway picker: the gateways the service knows (our built-in data centres while it
// knows none), the current one marked, and a choice that makes another one current.
class GatewaySelectorViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(GatewaySelectorOutput output READ output NOTIFY outputChanged)
public:
    GatewaySelectorViewModel(std::shared_ptr<GatewayServiceProtocol> gatewayService,
                             std::shared_ptr<LinksServiceProtocol> linksService, QObject *parent = nullptr);

    const GatewaySelectorOutput &output() const { return m_output; }
    const QList<DataCenterInfo> &dataCenters() const { return m_dataCenters; }

    // Fetches when there is nothing to list.
    Q_INVOKABLE void handleOnAppear();
    // Refreshes the list from the service; one fetch at a time.
    Q_INVOKABLE void fetchGateways();
    // Makes the data centre's host the current gateway and marks it.
    Q_INVOKABLE void selectDataCenter(const QString &hostname);

    // The host (with an explicit port) of a gateway text: a URL's, else the text without its
    // scheme prefixes up to its first "/"; "" when nothing is left.
    static QString extractHostname(const QString &text, const QString &httpsPrefix);

signals:
    void outputChanged();

private:
    QCoro::Task<> fetch();
    QString currentHostname() const;
    void setDataCenters(QList<DataCenterInfo> dataCenters);
    void setOutput(const GatewaySelectorOutput &next);

    std::shared_ptr<GatewayServiceProtocol> m_gatewayService;
    std::shared_ptr<LinksServiceProtocol> m_linksService;
    QList<DataCenterInfo> m_dataCenters;
    GatewaySelectorOutput m_output;
};
