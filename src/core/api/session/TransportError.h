#pragma once

#include <QNetworkReply>

// How a transfer failed below HTTP: the kinds the retry policy tells apart.
enum class TransportError {
    none,
    timedOut,
    connectionLost,
    notConnected,
    cancelled,
    other,
};

// The kind of a network-layer failure reported by Qt.
TransportError transportErrorFor(QNetworkReply::NetworkError error);
