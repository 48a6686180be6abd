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
} // namespace

KeychainError::KeychainError(Case kind, qint32 status)
    : m_kind(kind),
      m_status(kind == dataError ? 0 : status),
      m_what(std::string(caseName(kind)) + (kind == dataError ? "" : "(" + std::to_string(m_status) + ")"))
{
}
