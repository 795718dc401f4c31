/*
 * Swaps NUL for U+F700 on the way to a page and back on the way out. It does this for single
 * strings and, through mappedValue, for every string inside lists and maps nested to any depth.
 * Both directions share the template mapped, which takes the per-character swap as its parameter.
 */
#include "platform/view/PageChars.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace pagechars {
namespace {

constexpr char16_t kNul = 0x0000;
// The private-use character just below the GBK codec's escapes of bytes (U+F780 to U+F7FF,
// which pages carry as they are).
constexpr char16_t kNulOnPage = 0xF700;

char16_t toPageChar(char16_t c) {
    return c == kNul ? kNulOnPage : c;
}

char16_t fromPageChar(char16_t c) {
    // Since the swap is a plain exchange, fromPage(toPage(t)) equals t only while t holds no
    // U+F700 of its own.
    return c == kNulOnPage ? kNul : c;
}

template <char16_t (*map)(char16_t)>
QString mapped(const QString& text) {
    // Most texts hold none: they are returned as they are, without a copy.
    const auto changes = [](QChar c) { return map(c.unicode()) != c.unicode(); };
    if (std::none_of(text.begin(), text.end(), changes)) {
        return text;
    }
    // The first write in the loop detaches out from text, so the caller's string stays unchanged.
    QString out = text;
    for (QChar& c : out) {
        c = QChar(map(c.unicode()));
    }
    return out;
}

template <QString (*map)(const QString&)>
QVariant mappedValue(const QVariant& value) {
    // Only strings, string lists, variant lists and variant maps are walked. Numbers, booleans and
    // every other type, QVariantHash included, come back unchanged.
    switch (value.typeId()) {
    case QMetaType::QString:
        return map(value.toString());
    case QMetaType::QStringList: {
        QStringList list = value.toStringList();
        for (QString& s : list) {
            s = map(s);
        }
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& v : list) {
            // Nested lists and maps recurse with the same string mapping.
            v = mappedValue<map>(v);
        }
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap m = value.toMap();
        for (QVariant& v : m) {
            v = mappedValue<map>(v);
        }
        return m;
    }
    default:
        return value;
    }
}

} // namespace

QString toPage(const QString& text) {
    return mapped<toPageChar>(text);
}

QString fromPage(const QString& text) {
    return mapped<fromPageChar>(text);
}

QVariant toPage(const QVariant& value) {
    // The QString overload is the template argument, so every string inside value is mapped.
    return mappedValue<toPage>(value);
}

QVariant fromPage(const QVariant& value) {
    return mappedValue<fromPage>(value);
}

} // namespace pagechars
