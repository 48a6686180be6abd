/*
 * Maps Qt's network error codes onto the few transport kinds the retry policy distinguishes.
 */
#include "core/api/session/TransportError.h"

TransportError transportErrorFor(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
        return TransportError::none;
    case QNetworkReply::TimeoutError:
        return TransportError::timedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionClosedError:
        return TransportError::connectionLost;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError: // "network unreachable" and its kin
        return TransportError::notConnected;
    case QNetworkReply::OperationCanceledError:
        return TransportError::cancelled;
    // Every other code, including HTTP content and server errors, is the catch-all kind.
    default:
        return TransportError::other;
    }
}
