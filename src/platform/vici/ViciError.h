#pragma once

#include <stdexcept>
#include <string>

// A failure to talk to charon: malformed data, a lost socket, a time-out or a refused command.
class ViciError : public std::runtime_error
{
public:
    enum class Kind {
        Protocol,     // malformed, truncated or oversized data
        Connection,   // the socket went away or could not be opened for another reason
        NoService,    // nothing listens on the socket's path: charon is not running
        NoPermission, // the socket exists but this user may not open it
        Timeout,      // no answer in time
        Refused,      // charon answered with success "no" or does not know the command
    };

    ViciError(Kind kind, const std::string &message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};
