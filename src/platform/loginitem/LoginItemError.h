#pragma once

#include <stdexcept>
#include <string>

// The login item could not be written or removed; the message names the file and the reason.
class LoginItemError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
