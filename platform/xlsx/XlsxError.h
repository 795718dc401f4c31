#pragma once

#include <stdexcept>

// A workbook that cannot be read or written; what() is UTF-8 text meant for the user.
class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
