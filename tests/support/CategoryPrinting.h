#pragma once

// How the category file's tests show texts, lines and table cases in failure messages.
#include "browse/CategoryFile.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const CategoryLine& line, std::ostream* out) {
    *out << "{" << line.level << ", ";
    PrintTo(line.text, out);
    *out << "}";
}

// Table cases show their names.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}
