#include "tools/SourceText.h"

#include "platform/text/GbkCodec.h"
#include "tools/ImportProblem.h"
#include "tools/ImportTexts.h"

#include <algorithm>

namespace {

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at bytes[i], or 0 when there is none (overlong
// forms, surrogates and code points above U+10FFFF are not valid).
int utf8Length(const unsigned char* p, qsizetype available) {
    const unsigned char b = p[0];
    if (b < 0x80) {
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (available < length || p[1] < low || p[1] > high) {
        return 0;
    }
    for (int i = 2; i < length; ++i) {
        if (!isContinuation(p[i])) {
            return 0;
        }
    }
    return length;
}

int lineAt(const QByteArray& bytes, qsizetype offset) {
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

QString byteName(unsigned char b) {
    return QStringLiteral("0x") + QString::number(uint(b), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// The first line of `text` (split as the CSV reader counts lines) that GBK cannot hold,
// with the encoder's message; called only once the whole text was refused.
[[noreturn]] void failOnUnwritableLine(const QString& text, const QString& fileName) {
    int line = 1;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r')) {
            ++end;
        }
        try {
            gbk::encode(text.mid(start, end - start));
        } catch (const gbk::GbkError& e) {
            throw ImportError({importtext::linePlace(fileName, line), QString::fromStdString(e.what())});
        }
        if (end + 1 < text.size() && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n')) {
            ++end;
        }
        start = end + 1;
        ++line;
    }
    throw ImportError({fileName, importtext::notText()});
}

} // namespace

qsizetype firstInvalidUtf8(const QByteArray& bytes, qsizetype from) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = from;
    while (i < size) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8Length(data + i, size - i);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return -1;
}

namespace {

[[noreturn]] void failNotUtf8(const QByteArray& raw, qsizetype invalid, const QString& fileName) {
    throw ImportError({importtext::linePlace(fileName, lineAt(raw, invalid)),
                       importtext::notUtf8(byteName(static_cast<unsigned char>(raw[invalid])))});
}

// `raw` when every byte belongs to a GBK character; else ImportError naming the line of
// the first stray byte.
const QByteArray& checkedGbk(const QByteArray& raw, const QString& fileName) {
    const QString text = gbk::decode(raw);
    const auto escape = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return gbk::isEscape(c); });
    if (escape == text.cend()) {
        return raw;
    }
    // The line of the first stray byte: decode the lines one by one to find it.
    const QString before = text.left(escape - text.cbegin());
    const int line = int(before.count(QLatin1Char('\n')) +
                         before.count(QLatin1Char('\r')) - before.count(QStringLiteral("\r\n"))) + 1;
    throw ImportError({importtext::linePlace(fileName, line),
                       importtext::neitherUtf8NorGbk(byteName(uchar(escape->unicode() - 0xF700)))});
}

} // namespace

QByteArray sourceTextAsGbk(const QByteArray& raw, const QString& fileName) {
    const bool bom = raw.startsWith("\xEF\xBB\xBF");
    const qsizetype start = bom ? 3 : 0;
    const qsizetype invalid = firstInvalidUtf8(raw, start);
    if (invalid < 0) {
        const bool ascii = std::all_of(raw.cbegin() + start, raw.cend(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            return raw.mid(start);
        }
        const QString text = QString::fromUtf8(raw.constData() + start, raw.size() - start);
        try {
            return gbk::encode(text);
        } catch (const gbk::GbkError&) {
            failOnUnwritableLine(text, fileName);
        }
    }
    if (bom) {
        failNotUtf8(raw, invalid, fileName);
    }
    // Not UTF-8: GBK when every byte belongs to a GBK character.
    return checkedGbk(raw, fileName);
}

QByteArray sourceTextAsUtf8(const QByteArray& raw, const QString& fileName) {
    const bool bom = raw.startsWith("\xEF\xBB\xBF");
    const qsizetype start = bom ? 3 : 0;
    const qsizetype invalid = firstInvalidUtf8(raw, start);
    if (invalid < 0) {
        return raw.mid(start);
    }
    if (bom) {
        failNotUtf8(raw, invalid, fileName);
    }
    return gbk::decode(checkedGbk(raw, fileName)).toUtf8();
}
