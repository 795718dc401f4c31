// The list file reader on any bytes.
// - A file is refused with ListFileError, or read whole: every item has a quantity of 1 to
//   999, no kind stands twice, and ids are whole numbers JSON keeps exactly.
// - What was read, written and read again is the same list, and writing that list again
//   gives the same bytes.
#include "tests/fuzz/support/FuzzCheck.h"

#include "listcore/ListFile.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ListContents list;
    try {
        list = readListFile(bytes);
    } catch (const ListFileError&) {
        return 0;
    }
    QSet<QString> kinds;
    for (const ListItem& item : list.items) {
        FUZZ_CHECK(item.quantity >= 1 && item.quantity <= 999, QString::number(item.quantity));
        FUZZ_CHECK(!kinds.contains(item.kind), shown(item.kind));
        kinds.insert(item.kind);
        FUZZ_CHECK(!item.productId ||
                       (*item.productId >= 0 && *item.productId <= (qint64(1) << 53)),
                   QString::number(item.productId.value_or(-1)));
        FUZZ_CHECK(!item.missing && item.values.isEmpty(), shown(item.kind));
    }
    const QByteArray written = writeListFile(list);
    ListContents again;
    try {
        again = readListFile(written);
    } catch (const ListFileError& e) {
        FUZZ_CHECK(false, QString::fromUtf8(e.what()));
    }
    FUZZ_CHECK(
        again == list,
        QStringLiteral("%1 items read back as %2").arg(list.items.size()).arg(again.items.size()));
    FUZZ_CHECK(writeListFile(again) == written, QString::fromUtf8(written));
    return 0;
}
