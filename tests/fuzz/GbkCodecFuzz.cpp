// The GBK codec in both directions.
// - Bytes to text: decoding never fails, yields no more UTF-16 units than bytes, and
//   encoding the text gives the same bytes back (no byte of a data file is lost).
// - Text to bytes: the input read as UTF-16 units. Encoding either refuses the text with
//   GbkError or gives bytes that decode back to the same text; a text holding escapes of
//   undecodable bytes at least gives the same bytes again.
#include "tests/fuzz/support/FuzzCheck.h"

#include "platform/text/GbkCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

bool holdsEscapes(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return gbk::isEscape(c); });
}

void bytesToText(const QByteArray& bytes) {
    const QString text = gbk::decode(bytes);
    FUZZ_CHECK(text.size() <= bytes.size(), hex(bytes));
    const QByteArray again = gbk::encode(text);
    FUZZ_CHECK(again == bytes, hex(bytes) + QStringLiteral(" came back as ") + hex(again));
}

void textToBytes(const QString& text) {
    QByteArray bytes;
    try {
        bytes = gbk::encode(text);
    } catch (const gbk::GbkError& e) {
        FUZZ_CHECK(*e.what() != '\0', shown(text));
        return;
    }
    const QString decoded = gbk::decode(bytes);
    if (!holdsEscapes(text)) {
        FUZZ_CHECK(decoded == text, shown(text) + QStringLiteral(" came back as ") + shown(decoded));
    }
    FUZZ_CHECK(gbk::encode(decoded) == bytes, shown(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bytesToText(bytes);
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, units.size() * sizeof(QChar));
    textToBytes(units);
    return 0;
}
