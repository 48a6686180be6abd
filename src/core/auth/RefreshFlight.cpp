/*
 * Holds one refresh's tokens or error and signals every caller waiting on it.
 */
#include "core/auth/RefreshFlight.h"

void RefreshFlight::finish(std::optional<TokenDataModel> tokens, std::exception_ptr error)
{
    m_tokens = std::move(tokens);
    m_error = std::move(error);
    emit finished();
}

TokenDataModel RefreshFlight::outcome() const
{
    if (m_error)
        std::rethrow_exception(m_error);
    // Without an error, tokens are expected to have been given to finish.
    return *m_tokens;
}
