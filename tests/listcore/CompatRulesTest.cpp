// The compatibility rules: the lines of compat.lst, and the warnings for a list.
#include "listcore/CompatRules.h"

#include "platform/text/GbkCodec.h"

#include "tests/support/TempDir.h"

#include <QFile>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Relation = CompatRule::Relation;

// The column lookup the parser is given: it maps a kind to its column list, and any kind not named
// here gets an empty list. The dotted names set up three cases: "2.5英寸硬盘" puts a dot in a kind,
// "频率.MHz" puts one in a column, and the pair "硬盘"/"容量.GB" with "硬盘.容量"/"GB" lets "硬盘.容量.GB" split
// into a real kind and column in two ways.
QStringList columnsOf(const QString& kind) {
    if (kind == QStringLiteral("处理器")) {
        return {"id", "系列", "型号", "接口类型", "主频【GHz】"};
    }
    if (kind == QStringLiteral("主板")) {
        return {"id", "品牌", "型号", "CPU插槽", "内存类型", "主板板型"};
    }
    if (kind == QStringLiteral("内存")) {
        return {"id", "品牌", "型号", "内存类型", "频率.MHz"};
    }
    // Names with dots: a kind, a column, and a pair that reads both ways.
    if (kind == QStringLiteral("2.5英寸硬盘")) {
        return {"id", "型号", "接口"};
    }
    if (kind == QStringLiteral("硬盘")) {
        return {"id", "型号", "容量.GB"};
    }
    if (kind == QStringLiteral("硬盘.容量")) {
        return {"id", "型号", "GB"};
    }
    if (kind == QStringLiteral("机箱")) {
        return {"id", "品牌", "型号", "适用主板"};
    }
    // An empty list means the kind is unknown. The "显卡" and "3.5英寸硬盘" cases expect this to give
    // "数据中没有种类".
    return {};
}

// Each case is one line parsed as a whole file. It either yields exactly this rule or no rule at
// all. A non-empty problem is matched as a substring of the single reported reason.
struct LineCase {
    const char* line;
    std::optional<CompatRule> rule; // read as this rule
    const char* problem;            // or reported with this text (empty: skipped silently)
};

CompatRule rule(const char* lk, const char* lc, Relation r, const char* rk, const char* rc) {
    return {QString::fromUtf8(lk), QString::fromUtf8(lc), r,
            QString::fromUtf8(rk), QString::fromUtf8(rc), 1};
}

TEST(CompatRules, LinesOfTheFile) {
    // Taken together, these cases show that spaces around the line and around "=" are dropped.
    // "in" needs a space on both sides, so "in主板" is refused. "==" is refused, and so is a side
    // missing its kind or column. Blank lines and lines starting with "#" are skipped without a
    // problem. "id" is refused as a parameter even though columnsOf lists it.
    const LineCase cases[] = {
        {"处理器.接口类型 = 主板.CPU插槽",
         rule("处理器", "接口类型", Relation::Same, "主板", "CPU插槽"), ""},
        {"  内存.内存类型=主板.内存类型  ",
         rule("内存", "内存类型", Relation::Same, "主板", "内存类型"), ""},
        {"主板.主板板型 in 机箱.适用主板",
         rule("主板", "主板板型", Relation::OneOf, "机箱", "适用主板"), ""},
        {"处理器.主频【GHz】 = 处理器.主频【GHz】",
         rule("处理器", "主频【GHz】", Relation::Same, "处理器", "主频【GHz】"), ""},
        {"", std::nullopt, ""},
        {"   \t ", std::nullopt, ""},
        {"# 处理器.接口类型 = 主板.CPU插槽", std::nullopt, ""},
        {"处理器.接口类型 == 主板.CPU插槽", std::nullopt,
         "无法识别的规则“处理器.接口类型 == 主板.CPU插槽”"},
        {"处理器.接口类型 主板.CPU插槽", std::nullopt, "无法识别的规则"},
        {"处理器.接口类型 in主板.CPU插槽", std::nullopt, "无法识别的规则"},
        {"处理器 = 主板.CPU插槽", std::nullopt, "无法识别的规则"},
        {".接口类型 = 主板.CPU插槽", std::nullopt, "无法识别的规则"},
        {"处理器. = 主板.CPU插槽", std::nullopt, "无法识别的规则"},
        {"显卡.接口 = 主板.CPU插槽", std::nullopt, "数据中没有种类“显卡”"},
        {"处理器.插槽 = 主板.CPU插槽", std::nullopt, "种类“处理器”没有参数“插槽”"},
        {"处理器.接口类型 = 主板.插座", std::nullopt, "种类“主板”没有参数“插座”"},
        {"处理器.id = 主板.id", std::nullopt, "种类“处理器”没有参数“id”"},
        // Dots in names: the split that names a kind and a column of the data.
        {"2.5英寸硬盘.接口 = 主板.CPU插槽",
         rule("2.5英寸硬盘", "接口", Relation::Same, "主板", "CPU插槽"), ""},
        {"主板.CPU插槽 in 2.5英寸硬盘.接口",
         rule("主板", "CPU插槽", Relation::OneOf, "2.5英寸硬盘", "接口"), ""},
        {"内存.频率.MHz = 主板.内存类型",
         rule("内存", "频率.MHz", Relation::Same, "主板", "内存类型"), ""},
        {"2.5英寸硬盘.转速 = 主板.CPU插槽", std::nullopt, "种类“2.5英寸硬盘”没有参数“转速”"},
        {"3.5英寸硬盘.接口 = 主板.CPU插槽", std::nullopt, "数据中没有种类“3.5英寸硬盘”"},
        {"硬盘.容量.GB = 主板.CPU插槽", std::nullopt, "“硬盘.容量.GB”可指 2 种不同的种类与参数"},
    };
    // The parser takes bytes, so each line is first encoded as GBK, which is how compat.lst is
    // stored.
    for (const LineCase& c : cases) {
        const CompatRules read =
            parseCompatRules(gbk::encode(QString::fromUtf8(c.line)), columnsOf);
        if (c.rule) {
            EXPECT_EQ(read.rules, QList<CompatRule>{*c.rule}) << c.line;
        } else {
            EXPECT_TRUE(read.rules.isEmpty()) << c.line;
        }
        // An empty C string means the line must be read or skipped with no problem reported.
        if (*c.problem == '\0') {
            EXPECT_TRUE(read.problems.isEmpty()) << c.line;
        } else {
            // Exactly one problem is expected, and it is numbered 1 because line numbers start at
            // 1.
            ASSERT_EQ(read.problems.size(), 1) << c.line;
            EXPECT_EQ(read.problems[0].line, 1);
            EXPECT_TRUE(read.problems[0].why.contains(QString::fromUtf8(c.problem)))
                << c.line << ": " << read.problems[0].why.toStdString();
        }
    }
}

// A name holding a NUL never reaches the data's columns (the database would read it cut
// short and fail): the line is told as a bad one.
TEST(CompatRules, ANameWithANulIsABadLine) {
    // This lookup throws on a kind that holds a NUL. The test expects the parser to catch the
    // throw and report the line, rather than let the exception escape and lose the other lines.
    const auto strictColumnsOf = [](const QString& kind) {
        if (kind.contains(QChar(0))) {
            throw std::runtime_error("unrecognized token");
        }
        return columnsOf(kind);
    };
    const QByteArray line = gbk::encode(QStringLiteral("处理器.接口类型 = 主")) +
                            QByteArray("\0", 1) + gbk::encode(QStringLiteral("板.CPU插槽\n")) +
                            gbk::encode(QStringLiteral("内存.内存类型 = 主板.内存类型"));
    const CompatRules read = parseCompatRules(line, strictColumnsOf);
    CompatRule memory = rule("内存", "内存类型", Relation::Same, "主板", "内存类型");
    memory.line = 2;
    EXPECT_EQ(read.rules, QList<CompatRule>{memory});
    ASSERT_EQ(read.problems.size(), 1);
    EXPECT_EQ(read.problems[0].line, 1);
}

TEST(CompatRules, ABadLineIsToldWithItsNumberAndTheOthersAreRead) {
    const QByteArray file =
        gbk::encode(QStringLiteral("# 兼容规则\r\n处理器.接口类型 = "
                                   "主板.CPU插槽\r\n\r\n乱码一行\r\n内存.内存类型 = 主板.内存类型\n"
                                   "显卡.接口 = 主板.CPU插槽"));
    const CompatRules read = parseCompatRules(file, columnsOf);
    ASSERT_EQ(read.rules.size(), 2);
    EXPECT_EQ(read.rules[0].line, 2);
    EXPECT_EQ(read.rules[1].line, 5);
    // compatProblemsText gives one "compat.lst 第 N 行：" line per problem, joined with newlines.
    EXPECT_EQ(compatProblemsText(read.problems),
              QStringLiteral("compat.lst 第 4 行：无法识别的规则“乱码一行”\n"
                             "compat.lst 第 6 行：数据中没有种类“显卡”"));
}

TEST(CompatRules, AFileOfNoRulesIsToldShortly) {
    QByteArray file;
    // 25 lines of 1000 "x" each, so that no line can be read.
    for (int i = 0; i < 25; ++i) {
        file += QByteArray(1000, 'x') + "\n";
    }
    const CompatRules read = parseCompatRules(file, columnsOf);
    ASSERT_EQ(read.problems.size(), 25);
    const QString x40(40, QLatin1Char('x'));
    QStringList expected;
    // Only the first 10 problems are listed, and each quoted line is cut to 40 characters plus
    // "…". The remaining 25 − 10 = 15 are summed up in one last line.
    for (int n = 1; n <= 10; ++n) {
        expected << QStringLiteral("compat.lst 第 %1 行：无法识别的规则“%2…”").arg(n).arg(x40);
    }
    expected << QStringLiteral("……另有 15 行无法使用");
    EXPECT_EQ(compatProblemsText(read.problems), expected.join(QLatin1Char('\n')));
}

// A missing file is not a problem: it gives no rules and no problems. Once the file exists, the
// same path gives its one rule.
TEST(CompatRules, AMissingFileIsNoRules) {
    TempDir dir;
    const CompatRules none = readCompatRules(dir.path() + QStringLiteral("/compat.lst"), columnsOf);
    EXPECT_TRUE(none.rules.isEmpty());
    EXPECT_TRUE(none.problems.isEmpty());
    QFile file(dir.path() + QStringLiteral("/compat.lst"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gbk::encode(QStringLiteral("处理器.接口类型 = 主板.CPU插槽\n")));
    file.close();
    EXPECT_EQ(readCompatRules(file.fileName(), columnsOf).rules.size(), 1);
}

// Builds a list item of the given kind with model "M" and the given column values. Columns left
// out are simply absent.
ListItem listed(const char* kind,
                std::initializer_list<std::pair<const char*, const char*>> values) {
    ListItem item;
    item.kind = QString::fromUtf8(kind);
    item.model = QStringLiteral("M");
    for (const auto& [column, value] : values) {
        item.values.insert(QString::fromUtf8(column), QString::fromUtf8(value));
    }
    return item;
}

// compatWarnings gives one text per rule whose two kinds are both listed and whose values
// disagree. The text reads "kind column value 与 kind column value 不一致".
TEST(CompatRules, WarnsForEveryRuleWhoseKindsAreListedAndDisagree) {
    const QList<CompatRule> rules =
        parseCompatRules(gbk::encode(QStringLiteral("处理器.接口类型 = 主板.CPU插槽\n"
                                                    "内存.内存类型 = 主板.内存类型\n"
                                                    "主板.主板板型 in 机箱.适用主板\n")),
                         columnsOf)
            .rules;
    const ListItem cpu = listed("处理器", {{"接口类型", "LGA 1166"}});
    const ListItem board =
        listed("主板", {{"CPU插槽", "LGA 1288"}, {"内存类型", "DDR3"}, {"主板板型", "Micro ATX"}});
    const ListItem fittingBoard =
        listed("主板", {{"CPU插槽", "LGA 1166"}, {"内存类型", "DDR3"}, {"主板板型", "ATX"}});
    const ListItem ddr2 = listed("内存", {{"内存类型", "DDR2"}});
    // The spaces around " DDR3 " still match the board's "DDR3", so values are compared without
    // outer spaces.
    const ListItem ddr3 = listed("内存", {{"内存类型", " DDR3 "}});
    // For "in", the left value must be one of the "/"-separated values on the right. So "ATX" fits
    // this case, but it fails "Mini ITX" in smallCase.
    const ListItem bigCase = listed("机箱", {{"适用主板", "ATX/Micro ATX/Mini ITX"}});
    const ListItem smallCase = listed("机箱", {{"适用主板", "Mini ITX"}});
    const ListItem unknownCpu = listed("处理器", {});

    struct Case {
        const char* name;
        QList<ListItem> items;
        QStringList warnings;
    };
    const Case cases[] = {
        {"nothing listed", {}, {}},
        {"one kind alone", {cpu}, {}},
        {"fitting build", {cpu, fittingBoard, ddr3, bigCase}, {}},
        {"socket and memory",
         {ddr2, board, cpu},
         {"处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致",
          "内存 内存类型 DDR2 与 主板 内存类型 DDR3 不一致"}},
        {"board too big for the case",
         {fittingBoard, smallCase},
         {"主板 主板板型 ATX 与 机箱 适用主板 Mini ITX 不一致"}},
        {"a part of the list fits", {board, bigCase}, {}},
        {"a product without the value decides nothing", {unknownCpu, board}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compatWarnings(rules, c.items), c.warnings) << c.name;
    }
}

} // namespace
