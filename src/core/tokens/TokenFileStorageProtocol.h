#pragma once

#include <optional>

#include "core/model/TokenRecords.h"

// A backup copy of the access and refresh tokens (and e-mail) in a file.
class TokenFileStorageProtocol
{
public:
    virtual ~TokenFileStorageProtocol() = default;

    // Replaces the file atomically; throws TokenFileError. The recovery token is not kept.
    virtual void saveTokens(const TokenDataModel &model) = 0;
    // None when there is no file; throws TokenFileError, or DecodingError for a file of the wrong shape.
    virtual std::optional<TokenDataModel> getTokens() = 0;
    // Removing a missing file succeeds; throws TokenFileError.
    virtual void deleteTokens() = 0;
};
