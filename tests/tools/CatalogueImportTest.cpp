// Sources a shop may hand in, imported for real into a temporary folder: what the
// data set then holds, byte for byte, and the faults that refuse a source.
#include "platform/text/GbkCodec.h"
#include "tests/support/TempDir.h"
#include "tests/tools/DataSetDump.h"
#include "tests/tools/ImportSource.h"
#include "tools/CatalogueImport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Defaults to Target::New, which refuses a target folder that already exists, as the
// existing-target test below shows.
ImportResult importInto(const QString& source, const QString& target,
                        ImportRequest::Target mode = ImportRequest::Target::New) {
    return importCatalogue({source, target, mode});
}

// One accepted source: the files written into it, the category file the import must produce, and
// the tables and warnings expected from it.
struct GoodCase {
    const char* label;
    QList<SourceFile> files;
    QByteArray categoryFile; // as UTF-8; the file holds it in GBK
    // Expected in the order the data set made the tables, each with its id column first and its
    // rows in id order.
    QList<TableDump> tables;
    // Empty by default, so only a case that expects warnings has to list them.
    QList<ImportProblem> warnings = {};
};

// The expected columns show the name mapping: 总线带宽(GB/s) is stored as 总线带宽【GBs】, 工作温度(℃) as
// 工作温度【度】 and USB-HUB接口 as USBHUB接口, while cells such as 007, -0 and 1.50 stay exactly as written.
// A file named 笔记本%2F平板 电脑.csv gives the kind 笔记本/平板 电脑, with 品牌 moved before 型号 and the blanks in
// " T 100 " kept. The blank line of 分类.txt and the empty row ",\r\n" of 硬盘.csv leave nothing
// behind. The category file always comes out with CRLF line ends.
QList<GoodCase> goodCases() {
    return {
        {"UTF-8 with BOM: every mapped name, numbers kept as text, empty cells",
         {{"内存.csv",
           utf8WithBom("品牌,型号,工作温度(℃),总线带宽(GB/s),传输率(MB/s),USB-HUB接口,尺寸(英寸),备注\r\n"
                       "甲,A1,0-70,12.5,007,,1.50,\r\n"
                       "乙,A2,-5,12,-0,有,,注\r\n")}},
         "产品\r\n\t内存\r\n",
         {{"内存",
           {"id", "品牌", "型号", "工作温度【度】", "总线带宽【GBs】", "传输率【MBs】", "USBHUB接口",
            "尺寸【英寸】", "备注"},
           {{"1", "甲", "A1", "0-70", "12.5", "007", "", "1.50", ""},
            {"2", "乙", "A2", "-5", "12", "-0", "有", "", "注"}}}}},
        {"GBK, a kind with a slash and a blank, 型号 before 品牌, no line end at the end",
         {{"笔记本%2F平板 电脑.csv", gbkText("型号,屏幕尺寸(英寸),品牌\n T 100 ,13.3,丙\nT 200,14,丁")}},
         "产品\r\n\t笔记本/平板 电脑\r\n",
         {{"笔记本/平板 电脑",
           {"id", "品牌", "型号", "屏幕尺寸【英寸】"},
           {{"1", "丙", " T 100 ", "13.3"}, {"2", "丁", "T 200", "14"}}}}},
        {"分类.txt groups, quoted markup, quotes, commas and line breaks, a first column other than "
         "品牌, a blank row",
         {{"分类.txt", utf8("外设\n\t键盘\n\n存储\r\n\t硬盘\n")},
          {"键盘.csv", utf8("系列,型号,说明\n"
                            "<b>粗</b>,\"K,1\",\"他说\"\"好\"\"\"\n"
                            "100%,K2,\"行一\r\n行二\"\n"
                            "'x' OR 1=1 --,K3,<script>alert(1)</script>\n")},
          {"硬盘.csv", utf8("容量,型号\r\n1TB,H1\r\n,\r\n")}},
         "外设\r\n\t键盘\r\n存储\r\n\t硬盘\r\n",
         {{"键盘",
           {"id", "系列", "型号", "说明"},
           {{"1", "<b>粗</b>", "K,1", "他说\"好\""},
            {"2", "100%", "K2", "行一\r\n行二"},
            {"3", "'x' OR 1=1 --", "K3", "<script>alert(1)</script>"}}},
          {"硬盘", {"id", "容量", "型号"}, {{"1", "1TB", "H1"}}}}},
        {"warnings: a column empty in every row, a model in two kinds; a header without products",
         {{"声卡.csv", utf8("品牌,型号\n甲,X1\n")},
          {"显卡.csv", utf8("品牌,型号,备注\n甲,X1,\n乙,X2,\n")},
          {"网卡.csv", utf8("品牌,型号,备注\n")}},
         "产品\r\n\t声卡\r\n\t显卡\r\n\t网卡\r\n",
         {{"声卡", {"id", "品牌", "型号"}, {{"1", "甲", "X1"}}},
          {"显卡", {"id", "品牌", "型号", "备注"}, {{"1", "甲", "X1", ""}, {"2", "乙", "X2", ""}}},
          {"网卡", {"id", "品牌", "型号", "备注"}, {}}},
         {{"显卡.csv 第 2 行第 2 列", "型号“X1”在种类“声卡”中也有"},
          {"显卡.csv", "“备注”列在每一行都是空的"}}},
    };
}

// Each case runs in a fresh temporary folder, so the folder listings below see only that case's
// src and data.
TEST(CatalogueImportTest, GoodSourcesGiveTheirCategoryFileAndTables) {
    for (const GoodCase& c : goodCases()) {
        SCOPED_TRACE(c.label);
        const TempDir dir;
        const QString source = writeSource(dir, QStringLiteral("src"), c.files);
        const QString target = dir.file(QStringLiteral("data"));
        const ImportResult result = importInto(source, target);
        // An ASSERT failure returns from the whole test, so the cases after a refused one do not
        // run at all.
        ASSERT_EQ(result.problems, QList<ImportProblem>());
        EXPECT_EQ(result.warnings, c.warnings);
        // class.lst must equal the expected text encoded as GBK, byte for byte, with its tab
        // indents and CRLF line ends.
        EXPECT_EQ(fileBytes(target + QStringLiteral("/class.lst")),
                  gbk::encode(QString::fromUtf8(c.categoryFile)));
        EXPECT_EQ(dumpTables(target), c.tables);
        // Only these two files appear: a source without compat.lst gives none, and nothing else
        // stays in the data folder.
        EXPECT_EQ(entriesOf(target), QStringList({"class.lst", "velmora.vdb"}));
        // Nothing but src and data beside them, so the import leaves no backup or working folder.
        EXPECT_EQ(entriesOf(dir.path()), QStringList({"data", "src"}));
    }
}

TEST(CatalogueImportTest, SummaryCountsKindsProductsAndColumns) {
    const TempDir dir;
    const QString source = writeSource(dir, QStringLiteral("src"),
                                       {{"声卡.csv", utf8("品牌,型号\n甲,X1\n乙,X2\n")},
                                        {"显卡.csv", utf8("品牌,型号,接口\n甲,Y1,PCIe\n")}});
    const ImportResult result = importInto(source, dir.file(QStringLiteral("data")));
    EXPECT_EQ(result.kinds, 2);
    EXPECT_EQ(result.products, 3);
    // Columns are counted per kind without id, from the headers: 声卡 has 2 and 显卡 has 3, making 5.
    // Products are 2 plus 1, making 3.
    EXPECT_EQ(result.columns, 5);
}

// A refused source and the problems expected, each a place (file, then row and column when known)
// and a message, compared as an ordered list.
struct BadCase {
    const char* label;
    QList<SourceFile> files;
    QList<ImportProblem> problems;
};

QList<BadCase> badCases() {
    return {
        {"a character GBK cannot hold",
         {{"显卡.csv", utf8("品牌,型号\n甲,A1\n乙,\xF0\x9F\x98\x80\n")}},
         {{"显卡.csv 第 3 行", "字符“\xF0\x9F\x98\x80”（U+1F600）无法用 GBK 编码表示"}}},
        {"neither UTF-8 nor GBK",
         {{"显卡.csv", gbkText("品牌,型号\r\n甲,A1\r\n乙,") + "\xFF\xFE\r\n"}},
         {{"显卡.csv 第 3 行", "既不是 UTF-8 也不是 GBK 文本（字节 0xFF）"}}},
        {"a byte-order mark before text that is no UTF-8",
         {{"显卡.csv", utf8WithBom("品牌,型号\n") + gbkText("甲,甲一\n")}},
         {{"显卡.csv 第 2 行", "以 UTF-8 标记开头，但不是有效的 UTF-8 文本（字节 0xBC）"}}},
        {"headers empty, repeated after conversion, the id's, not given back",
         {{"显卡.csv", utf8("品牌,型号,,Size,size,ID,速率MBs,温度(度)\n甲,A1,,,,,,\n")}},
         {{"显卡.csv 第 1 行第 3 列", "表头为空"},
          {"显卡.csv 第 1 行第 5 列", "参数名“size”（存为“size”）与第 4 列重复"},
          {"显卡.csv 第 1 行第 6 列", "参数名“ID”与产品编号列“id”重复"},
          {"显卡.csv 第 1 行第 7 列", "参数名“速率MBs”存入数据后会显示为“速率MB/s”"},
          {"显卡.csv 第 1 行第 8 列", "参数名“温度(度)”存入数据后会显示为“温度(℃)”"}}},
        {"two names with one column form",
         {{"显卡.csv", utf8("品牌,型号,带宽(GB/s),带宽(GB/s)\n甲,A1,1,2\n")}},
         {{"显卡.csv 第 1 行第 4 列", "参数名“带宽(GB/s)”（存为“带宽【GBs】”）与第 3 列重复"}}},
        {"no 型号, and 型号 alone",
         {{"显卡.csv", utf8("品牌,名称\n甲,A\n")}, {"声卡.csv", utf8("型号\nA\n")}},
         {{"声卡.csv 第 1 行", "除“型号”外至少还要有一列（如“品牌”）"},
          {"显卡.csv 第 1 行", "表头中没有“型号”"}}},
        {"rows: too few and too many cells, a product repeated, a model empty",
         {{"显卡.csv", utf8("品牌,型号,备注\n甲,A1,x\n乙,A2\n甲,A1,x\n丁,,z\n戊,A3,x,多\n丙,A1,y\n")}},
         {{"显卡.csv 第 3 行", "有 2 个单元格，表头有 3 个"},
          {"显卡.csv 第 4 行", "型号“A1”的产品与第 2 行的完全相同"},
          {"显卡.csv 第 5 行第 2 列", "型号为空"},
          {"显卡.csv 第 6 行", "有 4 个单元格，表头有 3 个"}}},
        {"a line counted across a quoted line break",
         {{"显卡.csv", utf8("品牌,型号,备注\n甲,A1,\"一\n二\"\n甲,A1,\"一\n二\"\n")}},
         {{"显卡.csv 第 4 行", "型号“A1”的产品与第 2 行的完全相同"}}},
        {"分类.txt and the files disagree, a level skipped",
         {{"分类.txt", utf8("产品\n\t显卡\n\t声卡\n外设\n\t\t\t网卡\n")},
          {"显卡.csv", utf8("品牌,型号\n甲,A1\n")},
          {"主板.csv", utf8("品牌,型号\n甲,B1\n")},
          {"网卡.csv", utf8("品牌,型号\n甲,C1\n")}},
         {{"分类.txt 第 5 行", "缩进比上一行多了不止一级"},
          {"分类.txt 第 3 行", "种类“声卡”没有文件 声卡.csv"},
          {"主板.csv", "这个种类没有写在 分类.txt 中"}}},
        {"an empty source", {}, {{"src", "来源中没有任何产品种类（CSV 文件或工作表）"}}},
        {"an empty file", {{"显卡.csv", QByteArray()}}, {{"显卡.csv", "没有表头"}}},
        {"a quote left open", {{"显卡.csv", utf8("品牌,型号\n甲,\"A1\n乙,A2\n")}},
         {{"显卡.csv 第 2 行", "引号没有结束"}}},
        {"text after a closing quote", {{"显卡.csv", utf8("品牌,型号\n甲,\"A1\"x\n")}},
         {{"显卡.csv 第 2 行", "右引号后面、逗号之前还有字符"}}},
        {"kind names: a blank at the start, one name in two cases",
         {{" 显卡.csv", utf8("品牌,型号\n甲,A1\n")},
          {"ABC.csv", utf8("品牌,型号\n甲,A2\n")},
          {"abc.csv", utf8("品牌,型号\n甲,A3\n")}},
         {{" 显卡.csv", "种类名不能以空格或制表符开头"},
          {"abc.csv", "种类“abc”与 ABC.csv 重复（英文字母不分大小写）"}}},
        {"compat.lst naming a column the kinds lack",
         {{"compat.lst", gbkText("# 规则\n显卡.接口 = 主板.插槽\n")},
          {"显卡.csv", utf8("品牌,型号,接口\n甲,A1,PCIe\n")},
          {"主板.csv", utf8("品牌,型号\n乙,B1\n")}},
         {{"compat.lst 第 2 行", "种类“主板”没有参数“插槽”"}}},
    };
}

TEST(CatalogueImportTest, BadSourcesAreRefusedAtTheirPlaceAndNothingIsWritten) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.label);
        const TempDir dir;
        const QString source = writeSource(dir, QStringLiteral("src"), c.files);
        const ImportResult result = importInto(source, dir.file(QStringLiteral("data")));
        EXPECT_EQ(result.problems, c.problems);
        // After any refusal the folder holds only src: no data folder and no backup beside it.
        EXPECT_EQ(entriesOf(dir.path()), QStringList({"src"}));
    }
}

// The shop's own files beside the data stay in the replaced folder.
TEST(CatalogueImportTest, AnExistingTargetIsReplacedOnlyWhenAskedAndKeepsNoBackup) {
    const TempDir dir;
    const QString source =
        writeSource(dir, QStringLiteral("src"), {{"显卡.csv", utf8("品牌,型号\n甲,A1\n")}});
    const QString target = dir.file(QStringLiteral("data"));
    // The target already exists, holding an old class.lst and a file of the shop's own that the
    // import does not make.
    writeSource(dir, QStringLiteral("data"), {{"class.lst", "old"}, {"我的清单.pvxlist", "{}"}});

    // Target::New on an existing folder gives exactly one problem with an empty place, and the old
    // class.lst stays as it was.
    const ImportResult refused = importInto(source, target);
    EXPECT_EQ(refused.problems,
              QList<ImportProblem>({{"", QStringLiteral("目标文件夹 %1 已存在；要替换它请加 --replace，要更新它请用 --update")
                                             .arg(target)}}));
    EXPECT_EQ(fileBytes(target + QStringLiteral("/class.lst")), "old");

    // Replace writes the new class.lst and velmora.vdb into the folder, and leaves the shop's
    // other file there with its bytes unchanged.
    const ImportResult replaced = importInto(source, target, ImportRequest::Target::Replace);
    EXPECT_EQ(replaced.problems, QList<ImportProblem>());
    EXPECT_EQ(fileBytes(target + QStringLiteral("/class.lst")), gbkText("产品\r\n\t显卡\r\n"));
    EXPECT_EQ(entriesOf(target), QStringList({"class.lst", "velmora.vdb", "我的清单.pvxlist"}));
    EXPECT_EQ(fileBytes(target + QStringLiteral("/我的清单.pvxlist")), "{}");
    // No files are reported as left in a backup, and the listing below shows no data.bak
    // remaining.
    EXPECT_EQ(replaced.leftInBackup, QStringList());
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"data", "src"}));
}

TEST(CatalogueImportTest, ABackupLeftByAnInterruptedReplaceIsPutBackFirst) {
    const TempDir dir;
    const QString source =
        writeSource(dir, QStringLiteral("src"), {{"显卡.csv", utf8("品牌,型号\n甲,A1\n")}});
    // Only data.bak exists, with no data folder, as if a replace had stopped after moving the old
    // folder aside.
    writeSource(dir, QStringLiteral("data.bak"), {{"class.lst", "old"}});
    const ImportResult result = importInto(source, dir.file(QStringLiteral("data")));
    // The import moves the backup back to data first; the old class.lst still being there shows
    // that this New import then wrote nothing over it.
    EXPECT_TRUE(result.restoredTarget);
    EXPECT_EQ(fileBytes(dir.file(QStringLiteral("data/class.lst"))), "old");
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"data", "src"}));
}

TEST(CatalogueImportTest, CompatRulesAreCopiedThroughWhenTheyFitTheKinds) {
    const TempDir dir;
    const QByteArray rules = gbkText("处理器.接口 = 主板.插槽\r\n");
    const QString source = writeSource(dir, QStringLiteral("src"),
                                       {{"compat.lst", rules},
                                        {"处理器.csv", utf8("品牌,型号,接口\n甲,C1,LGA 1\n")},
                                        {"主板.csv", utf8("品牌,型号,插槽\n乙,B1,LGA 1\n")}});
    const QString target = dir.file(QStringLiteral("data"));
    EXPECT_EQ(importInto(source, target).problems, QList<ImportProblem>());
    // The rules are copied unchanged, CRLF included, because every kind and column they name
    // exists in the source.
    EXPECT_EQ(fileBytes(target + QStringLiteral("/compat.lst")), rules);
}

} // namespace

namespace {

TEST(CatalogueImportTest, TheShippedExampleImportsWithoutFaultOrWarning) {
    const TempDir dir;
    const QString target = dir.file(QStringLiteral("data"));
    const ImportResult result =
        importCatalogue({QStringLiteral(PARVEX_EXAMPLES_DIR "/catalogue"), target, ImportRequest::Target::New});
    EXPECT_EQ(result.problems, QList<ImportProblem>());
    EXPECT_EQ(result.warnings, QList<ImportProblem>());
    EXPECT_EQ(result.products, 11);
    EXPECT_EQ(fileBytes(target + QStringLiteral("/class.lst")),
              gbkText("电脑配件\r\n\t处理器\r\n\t主板\r\n\t内存\r\n外设\r\n\t显示器\r\n"));
    EXPECT_EQ(entriesOf(target), QStringList({"class.lst", "compat.lst", "velmora.vdb"}));
}

} // namespace
