#pragma once

#include <QJsonArray>
#include <QString>

class ServiceSim;

// The service's locations and the addresses the internet sees.

// The catalogue of locations, in the order of its resource.
QJsonArray simCatalogue();

// The VPN server /v1/connect hands out for location `index` of the catalogue.
QString serverAddressOf(const ServiceSim &sim, int index);

// The user's public address: the exit address of the location whose server the simulated system
// VPN's tunnel leads to while it is up (SimKnobs::tunnelStateFile), else the home address; a test's
// SimKnobs::publicIp overrides both.
QString publicAddress(const ServiceSim &sim);
