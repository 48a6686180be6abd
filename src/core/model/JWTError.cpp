/*
 * Gives each token-reading failure its case name as the exception text.
 */
#include "core/model/JWTError.h"

const char *JWTError::what() const noexcept
{
    switch (m_kind) {
    case invalidToken:
        return "invalidToken";
    case decodingFailed:
        return "decodingFailed";
    case expired:
        return "expired";
    }
    return "";
}
