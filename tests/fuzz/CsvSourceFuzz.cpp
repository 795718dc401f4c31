// A kind's CSV file on any bytes: its text taken as UTF-8 or GBK, then read as records.
// - Text: either refused with a place in the file ("x.csv 第 N 行" or the file alone) or
//   turned into GBK bytes; bytes that are valid UTF-8 without characters beyond GBK are
//   never refused.
// - Records: either refused with a line of the file, or read; the records written back as
//   CSV and read again are the same records (a record of one empty field excepted: its
//   line is empty, and an empty line is no record).
#include "tests/fuzz/support/FuzzCheck.h"

#include "platform/text/CsvLine.h"
#include "platform/text/GbkCodec.h"
#include "tools/CsvReader.h"
#include "tools/ImportProblem.h"
#include "tools/SourceText.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

const QString kFile = QStringLiteral("x.csv");

using Records = QList<QList<QByteArray>>;

Records readRecords(const QByteArray& gbkText) {
    Records records;
    CsvReader reader(gbkText, kFile);
    int lastLine = 0;
    while (reader.next()) {
        FUZZ_CHECK(reader.line() > lastLine, QStringLiteral("line %1 after %2").arg(reader.line()).arg(lastLine));
        lastLine = reader.line();
        QList<QByteArray> fields;
        for (const QByteArrayView& f : reader.fields()) {
            fields << f.toByteArray();
        }
        if (fields != QList<QByteArray>{QByteArray()}) {
            records << fields;
        }
    }
    return records;
}

QByteArray written(const Records& records) {
    QString text;
    for (const QList<QByteArray>& fields : records) {
        QStringList decoded;
        for (const QByteArray& f : fields) {
            decoded << gbk::decode(f);
        }
        text += csvLine(decoded);
    }
    return gbk::encode(text);
}

bool placeIsInFile(const ImportProblem& p) {
    return p.place == kFile || p.place.startsWith(kFile + QStringLiteral(" 第 "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray gbkText;
    try {
        gbkText = sourceTextAsGbk(raw, kFile);
    } catch (const ImportError& e) {
        FUZZ_CHECK(placeIsInFile(e.problem()), e.problem().text());
        const qsizetype start = raw.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        if (firstInvalidUtf8(raw, start) < 0) {
            bool writable = true;
            try {
                gbk::encode(QString::fromUtf8(raw.mid(start)));
            } catch (const gbk::GbkError&) {
                writable = false;
            }
            FUZZ_CHECK(!writable, QStringLiteral("valid text refused: ") + e.problem().text());
        }
        return 0;
    }
    Records records;
    try {
        records = readRecords(gbkText);
    } catch (const ImportError& e) {
        FUZZ_CHECK(e.problem().place.startsWith(kFile + QStringLiteral(" 第 ")), e.problem().text());
        return 0;
    }
    const Records again = readRecords(written(records));
    FUZZ_CHECK(again == records, QStringLiteral("%1 records read back as %2").arg(records.size()).arg(again.size()));
    return 0;
}
