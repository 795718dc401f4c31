/*
 * Builds JavaScript literal text from Qt values. string quotes text and escapes it character by
 * character. value picks a literal by the variant's type and falls back to Qt's JSON writer for
 * all other types. array joins the literals of its values with commas.
 */
#include "platform/view/JsLiteral.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace jslit {

QString string(const QString& text) {
    QString out;
    // Sized for the common case of no escapes; each escape only lengthens the result.
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        // U+2028 and U+2029 are escaped because older JavaScript engines treat them as line ends
        // inside a string literal.
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            if (c.unicode() < 0x20) {
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString value(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return string(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        // An invalid variant and a null pointer both become null.
        return QStringLiteral("null");
    default:
        break;
    }
    // Doubles, lists, maps and the rest go through QJsonDocument. The value is wrapped in a
    // one-element array because a document holds only an array or an object, and the brackets are
    // then cut off, e.g. [1.5] gives 1.5.
    const QJsonArray wrapped{QJsonValue::fromVariant(v)};
    const QByteArray json = QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2)); // without the brackets
}

QString array(const QVariantList& values) {
    QString out = QStringLiteral("[");
    // An empty list gives [].
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += value(values[i]);
    }
    out += QLatin1Char(']');
    return out;
}

} // namespace jslit
