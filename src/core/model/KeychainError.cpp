/*
 * Builds a keychain error's text once, at construction. The text is the case name, followed by the
 * status in parentheses for every case except dataError.
 */
#include "core/model/KeychainError.h"

namespace {
const char *caseName(KeychainError::Case kind)
{
    switch (kind) {
    case KeychainError::saveError:
        return "saveError";
    case KeychainError::readError:
        return "readError";
    case KeychainError::deleteError:
        return "deleteError";
    case KeychainError::dataError:
        return "dataError";
    }
    return "";
}

// "readError(-25300)"; a data error carries no status.
std::string describe(KeychainError::Case kind, qint32 status)
{
    std::string text = caseName(kind);
    if (kind != KeychainError::dataError) {
        text += '(';
        text += std::to_string(status);
        text += ')';
    }
    return text;
}
} // namespace

KeychainError::KeychainError(Case kind, qint32 status)
    : m_kind(kind), m_status(kind == dataError ? 0 : status), m_what(describe(kind, m_status))
{
}
