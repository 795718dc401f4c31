// The compatibility rules reader on any bytes, against a data set of two kinds.
// - Every line that is neither blank nor a comment gives exactly one rule or one problem,
//   with its number, in line order.
// - A rule names kinds and columns the data has, never "id".
// - The warnings of the rules for a list holding both kinds come one per rule at most.
#include "tests/fuzz/support/FuzzCheck.h"

#include "listcore/CompatRules.h"
#include "platform/text/GbkCodec.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

namespace {

QStringList columnsOf(const QString& kind) {
    if (kind == QStringLiteral("处理器")) {
        return {"id", "型号", "接口类型"};
    }
    if (kind == QStringLiteral("主板")) {
        return {"id", "型号", "CPU插槽", "主板板型"};
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const CompatRules read = parseCompatRules(bytes, columnsOf);
    const QStringList lines =
        gbk::decode(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QList<int> meaningful;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            meaningful << n + 1;
        }
    }
    QList<int> told;
    qsizetype r = 0;
    qsizetype p = 0;
    while (r < read.rules.size() || p < read.problems.size()) {
        const bool takeRule = p >= read.problems.size() ||
                              (r < read.rules.size() && read.rules[r].line < read.problems[p].line);
        told << (takeRule ? read.rules[r++].line : read.problems[p++].line);
    }
    FUZZ_CHECK(
        told == meaningful,
        QStringLiteral("%1 lines told, %2 meaningful").arg(told.size()).arg(meaningful.size()));
    for (const CompatRule& rule : read.rules) {
        FUZZ_CHECK(columnsOf(rule.leftKind).mid(1).contains(rule.leftColumn),
                   shown(rule.leftColumn));
        FUZZ_CHECK(columnsOf(rule.rightKind).mid(1).contains(rule.rightColumn),
                   shown(rule.rightColumn));
    }
    ListItem cpu;
    cpu.kind = QStringLiteral("处理器");
    cpu.values = {{QStringLiteral("接口类型"), QStringLiteral("LGA 1166")},
                  {QStringLiteral("型号"), QStringLiteral("X")}};
    ListItem board;
    board.kind = QStringLiteral("主板");
    board.values = {{QStringLiteral("CPU插槽"), QStringLiteral("LGA 1288")},
                    {QStringLiteral("主板板型"), QStringLiteral("ATX/Micro ATX")}};
    FUZZ_CHECK(compatWarnings(read.rules, {cpu, board}).size() <= read.rules.size(),
               QStringLiteral("more warnings than rules"));
    return 0;
}
