#pragma once

#include <QString>
#include <QVariant>

// Characters of the program's text that a page cannot hold: NUL, which the HTML parser
// drops or replaces, and the GBK codec's escapes of bytes that are no GBK character (lone
// surrogates, GbkCodec.h), which UTF-8, the pages' encoding, cannot carry. The views carry
// each as a private-use character of its own, U+F700 for NUL and U+F780 + (byte - 0x80)
// for the escape of a byte, and turn them back on the way out, so that a text read from a
// page is the text that went in. Text decoded from GBK holds no private-use character, so
// nothing else is changed.
namespace pagechars {

QString toPage(const QString& text);
QString fromPage(const QString& text);
// The same for every string of a value (lists and maps included).
QVariant toPage(const QVariant& value);
QVariant fromPage(const QVariant& value);

} // namespace pagechars
