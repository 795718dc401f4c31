#pragma once

#include <QString>
#include <QVariant>

// The character of the program's text that a page cannot hold: NUL, which the HTML parser
// drops or replaces. The views carry it as the private-use character U+F700 and turn it
// back on the way out, so that a text read from a page is the text that went in. (The GBK
// codec's escapes of bytes that are no GBK character, U+F780 to U+F7FF, are private-use
// characters already and pass as they are; text decoded from GBK holds no other
// private-use character, so nothing else is changed.)
namespace pagechars {

QString toPage(const QString& text);
QString fromPage(const QString& text);
// The same for every string of a value (lists and maps included).
QVariant toPage(const QVariant& value);
QVariant fromPage(const QVariant& value);

} // namespace pagechars
