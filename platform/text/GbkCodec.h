#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Conversion between the program's Unicode text and the GBK (code page 936) bytes of
// the data files.
//
// Decoding never fails and never loses a byte: a byte that does not start a valid GBK
// character becomes its escape, the private-use character U+F700 + byte (U+F780 to
// U+F7FF, which no GBK character decodes to), and encoding turns such an escape back into
// the same byte. Escapes are ordinary characters, so a text holding them survives every
// way out of the program and back (UTF-8, a page, a script's string) unchanged; lone
// surrogates would not. Encoding refuses, with GbkError, a character that GBK cannot
// represent, instead of dropping or replacing it.
namespace gbk {

class GbkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString decode(const char* data, qsizetype size);
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

// True for the escape of a byte that is not GBK (see above).
inline bool isEscape(QChar c) {
    return c.unicode() >= 0xF780 && c.unicode() <= 0xF7FF;
}

// Length in bytes of the GBK character starting at data[0] (1 or 2), given that
// `available` bytes remain: 2 for a lead byte (81..FE) followed by a trail byte (40..FE
// but not 7F), else 1. Used by code that walks GBK text character by character, so it is
// inline: the matcher of `like` calls it for every character of every value it reads.
inline int charLength(const unsigned char* data, qsizetype available) {
    return available >= 2 && data[0] >= 0x81 && data[0] <= 0xFE && data[1] >= 0x40 &&
                   data[1] <= 0xFE && data[1] != 0x7F
               ? 2
               : 1;
}

} // namespace gbk
