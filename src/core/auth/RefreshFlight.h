#pragma once

#include <QObject>
#include <exception>
#include <optional>

#include "core/model/TokenRecords.h"

// One running token refresh; callers that join it wait for finished() and share its outcome.
class RefreshFlight final : public QObject
{
    Q_OBJECT
public:
    // Records the outcome and wakes every waiter.
    void finish(std::optional<TokenDataModel> tokens, std::exception_ptr error);
    // The refreshed tokens, or the refresh's error thrown again.
    TokenDataModel outcome() const;

signals:
    void finished();

private:
    std::optional<TokenDataModel> m_tokens;
    std::exception_ptr m_error;
};
