#pragma once

#include <QString>
#include <exception>

// The server cache's error: the user's caches directory cannot be found.
class CacheError : public std::exception
{
public:
    enum Case { directoryNotFound };

    CacheError(Case kind = directoryNotFound) : m_kind(kind) {}  // implicit: a case reads as the error

    Case kind() const { return m_kind; }
    QString errorDescription() const { return QString::fromLatin1(what()); }
    const char *what() const noexcept override { return "Cache directory could not be located."; }
    bool operator==(const CacheError &other) const { return m_kind == other.m_kind; }

private:
    Case m_kind;
};
