#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// The fields of a fuzz input: its first byte is the separator, the rest is cut at every
// occurrence of it. So an input can hold any byte in its fields, only not the one it
// chose to separate them; an empty input has no fields.
inline QList<QByteArray> fuzzFields(const std::uint8_t* data, std::size_t size) {
    QList<QByteArray> fields;
    if (size == 0) {
        return fields;
    }
    const char separator = char(data[0]);
    QByteArray field;
    for (std::size_t i = 1; i < size; ++i) {
        if (char(data[i]) == separator) {
            fields.append(field);
            field.clear();
        } else {
            field.append(char(data[i]));
        }
    }
    fields.append(field);
    return fields;
}
