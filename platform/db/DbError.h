#pragma once

#include <stdexcept>

// A failure of the parameter database: the engine's message, or what the program refused
// to send to it.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
