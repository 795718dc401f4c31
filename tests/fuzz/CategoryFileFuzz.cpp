// The category file reader on any bytes, and the category tree made from its lines.
// - Lines: the text up to the first NUL, cut at CR LF, LF and CR, without an entry after
//   a last line end; each line's level is its run of TAB and space characters, and its
//   text is the rest, decoded so that it encodes back to the same bytes.
// - Tree: every line makes one entry, in file order, at depth 0 for the first line and
//   at the line's level after it, until a line's level is two or more above the depth
//   of the entry before it: that line is refused (the tree's error names it) and the
//   entries before it stay.
#include "tests/fuzz/support/FuzzCheck.h"

#include "browse/CategoryFile.h"
#include "platform/text/GbkCodec.h"


#include <cstddef>
#include <cstdint>

namespace {

// The lines the text should give, each with its indentation bytes kept.
QList<QByteArray> expectedLines(const QByteArray& bytes) {
    QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    if (text.isEmpty()) {
        return {};
    }
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text.split('\n');
}

void checkLines(const QByteArray& bytes, const QList<CategoryLine>& lines) {
    const QList<QByteArray> expected = expectedLines(bytes);
    FUZZ_CHECK(lines.size() == expected.size(),
               QStringLiteral("%1 lines instead of %2").arg(lines.size()).arg(expected.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& raw = expected[i];
        qsizetype indent = 0;
        while (indent < raw.size() && (raw[indent] == '\t' || raw[indent] == ' ')) {
            ++indent;
        }
        FUZZ_CHECK(lines[i].level == indent, QStringLiteral("line %1").arg(i + 1));
        FUZZ_CHECK(gbk::encode(lines[i].text) == raw.mid(indent),
                   QStringLiteral("line %1: ").arg(i + 1) + shown(lines[i].text));
    }
}

// The entries in preorder, each with its depth.
void addEntries(const CategoryNode& node, int depth, QList<CategoryLine>& entries) {
    entries.append({depth, node.text});
    for (const CategoryNode& child : node.children) {
        addEntries(child, depth + 1, entries);
    }
}

void checkTree(const QList<CategoryLine>& lines) {
    QList<CategoryLine> expected;
    qsizetype refused = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int depth = i == 0 ? 0 : lines[i].level;
        if (i > 0 && depth > expected.last().level + 1) {
            refused = i;
            break;
        }
        expected.append({depth, lines[i].text});
    }
    const CategoryTree tree = buildCategoryTree(lines);
    const bool threw = !tree.error.isEmpty();
    if (threw) {
        FUZZ_CHECK(tree.error.contains(QString::number(refused + 1)), tree.error);
    }
    FUZZ_CHECK(threw == (refused >= 0), QStringLiteral("refused line %1").arg(refused + 1));
    QList<CategoryLine> entries;
    for (const CategoryNode& node : tree.roots) {
        addEntries(node, 0, entries);
    }
    FUZZ_CHECK(entries == expected,
               QStringLiteral("%1 entries, %2 expected").arg(entries.size()).arg(expected.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<CategoryLine> lines = splitCategoryText(bytes);
    checkLines(bytes, lines);
    checkTree(lines);
    return 0;
}
