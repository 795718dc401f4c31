// A data set written back as CSV and imported again is the same data set, cell for cell;
// an update keeps the ids of the products it finds again.
#include "platform/text/GbkCodec.h"
#include "tests/hostile/HostileData.h"
#include "tests/support/TempDir.h"
#include "tests/tools/DataSetDump.h"
#include "tests/tools/ImportSource.h"
#include "tools/CatalogueExport.h"
#include "tools/CatalogueImport.h"
#include "tools/SampleDataWriter.h"
#include "tools/VdbWriter.h"

#include <gtest/gtest.h>

namespace {

const QString kMaker = QStringLiteral("品牌");
const QString kModel = QStringLiteral("型号");

// The hostile texts and names in the shape an import makes: every kind has 品牌 and 型号
// first, every model is there once.
void writeHostileCatalogue(const QString& dir) {
    VdbWriter db(dir + QStringLiteral("/velmora.vdb"));
    db.createTable(hostile::kValuesKind, {kMaker, kModel, QStringLiteral("备注")});
    // Ids count up from 1 in the order of the texts, and each row puts the same text in 品牌, 型号 and
    // 备注.
    qint64 id = 0;
    for (const hostile::Text& t : hostile::texts()) {
        db.insertRow(hostile::kValuesKind, ++id, {t.text, t.text, t.text});
    }
    // The hostile column names follow 品牌 and 型号, and the single row uses those same names as its
    // values.
    db.createTable(hostile::kNamesKind, QStringList{kMaker, kModel} + hostile::hostileColumnNames());
    db.insertRow(hostile::kNamesKind, 1, QStringList{"甲", "M1"} + hostile::hostileColumnNames());
    db.createTable(hostile::markupKind(), {kMaker, kModel});
    db.insertRow(hostile::markupKind(), 1, {QStringLiteral("甲"), QStringLiteral("<i>M1</i>")});
    // A kind name holding both % and /, which the export must escape in its file name. Its model
    // %2F looks like such an escape itself.
    const QString percentSlash = QStringLiteral("100%/纯 铜");
    db.createTable(percentSlash, {kMaker, kModel});
    db.insertRow(percentSlash, 1, {QStringLiteral("乙"), QStringLiteral("%2F")});
    // A kind that has columns but no rows.
    db.createTable(hostile::kEmptyKind, {kMaker, kModel, QStringLiteral("备注")});
    db.finish();
    // Two groups, each kind line indented by one tab: the first group holds the values and names
    // kinds, the second holds the other three.
    writeCategoryFile(dir + QStringLiteral("/class.lst"),
                      {QStringLiteral("恶意数据"), QStringLiteral("\t") + hostile::kValuesKind,
                       QStringLiteral("\t") + hostile::kNamesKind, QStringLiteral("怪表"),
                       QStringLiteral("\t") + hostile::markupKind(), QStringLiteral("\t") + percentSlash,
                       QStringLiteral("\t") + hostile::kEmptyKind});
}

// Exports `original`, imports the export, and expects every file and cell to be equal.
void expectRoundTrip(const QString& original, const TempDir& dir) {
    // Both folders are made inside the caller's TempDir, so a caller can look into dir.file("csv")
    // afterwards.
    const QString csv = dir.file(QStringLiteral("csv"));
    const QString again = dir.file(QStringLiteral("again"));
    exportCatalogue(original, csv);
    // Imported as a new target, so again must not exist before this call.
    const ImportResult result = importCatalogue({csv, again, ImportRequest::Target::New});
    ASSERT_EQ(result.problems, QList<ImportProblem>());
    EXPECT_EQ(fileBytes(again + QStringLiteral("/class.lst")), fileBytes(original + QStringLiteral("/class.lst")));
    // When the original has no compat.lst, fileBytes gives empty for both, and the check still
    // holds.
    EXPECT_EQ(fileBytes(again + QStringLiteral("/compat.lst")), fileBytes(original + QStringLiteral("/compat.lst")));
    // The raw form compares table names, column names and cells as stored bytes, so a change in
    // encoding shows up even where the decoded text would match.
    const QList<QList<QByteArray>> before = rawTables(original);
    const QList<QList<QByteArray>> after = rawTables(again);
    // Sizes are checked first, so the loop never indexes past the shorter list. One ASSERT per
    // dump row then stops at the first differing row and names it.
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i], before[i]) << "row " << i << " of the dump";
    }
}

TEST(CatalogueRoundTripTest, TheSampleDataComesBackCellForCell) {
    const TempDir dir;
    const QString original = dir.file(QStringLiteral("sample"));
    // Writes the sample catalogue with default options into the sample folder.
    writeSampleData(SampleCatalogue(CatalogueOptions{}), original);
    expectRoundTrip(original, dir);
}

// The expected CSV name shows the escaping: the % in 100%/纯 铜 becomes %25 and the / becomes %2F,
// giving 100%25%2F纯 铜.csv.
TEST(CatalogueRoundTripTest, TheHostileTextsAndNamesComeBackCellForCell) {
    const TempDir dir;
    const QString original = dir.file(QStringLiteral("hostile"));
    // The folder is made before writeHostileCatalogue writes velmora.vdb and class.lst into it.
    QDir().mkpath(original);
    writeHostileCatalogue(original);
    expectRoundTrip(original, dir);
    // A kind with "/" and "%" has a file whose name can hold it.
    EXPECT_EQ(entriesOf(dir.file(QStringLiteral("csv"))).filter(QStringLiteral("纯")),
              QStringList({"100%25%2F纯 铜.csv"}));
}

// The variants of one model (products that differ in other columns) keep their ids in
// their order.
TEST(CatalogueRoundTripTest, AnUpdateKeepsIdsGivesNewOnesAndReportsTheRemoved) {
    const TempDir dir;
    const QString first = writeSource(dir, QStringLiteral("first"),
                                      {{"显卡.csv", utf8("品牌,型号,价格\n甲,A1,100\n甲,A2,200\n乙,A3,300\n甲,A1,110\n")},
                                       {"声卡.csv", utf8("品牌,型号\n丙,S1\n")}});
    const QString data = dir.file(QStringLiteral("data"));
    ASSERT_EQ(importCatalogue({first, data, ImportRequest::Target::New}).problems, QList<ImportProblem>());

    // The first import gave 显卡 the ids 1 to 4 in row order (A1/100, A2/200, A3/300, A1/110) and 声卡
    // S1 the id 1. Here A3 keeps id 3 although its price changed. The two A1 variants keep 1 and 4
    // in the order they appear, even though 110 became 115.
    const QString second = writeSource(dir, QStringLiteral("second"),
                                       {{"显卡.csv", utf8("品牌,型号,价格\n乙,A3,280\n丁,B1,50\n甲,A1,100\n甲,A1,115\n")}});
    const ImportResult result = importCatalogue({second, data, ImportRequest::Target::Update});
    ASSERT_EQ(result.problems, QList<ImportProblem>());
    // The three kept ids are 1, 3 and 4. The new one is B1.
    EXPECT_EQ(result.keptIds, 3);
    EXPECT_EQ(result.newIds, 1);
    // A kind missing from the second source is dropped whole, and its products are reported as
    // removed too.
    EXPECT_EQ(result.removed, QList<RemovedProduct>({{"显卡", "A2", 2}, {"声卡", "S1", 1}}));
    // B1 gets 5, after the highest id used so far. The rows come in id order, not in source order,
    // and 声卡 no longer exists.
    EXPECT_EQ(dumpTables(data),
              QList<TableDump>({{"显卡",
                                 {"id", "品牌", "型号", "价格"},
                                 {{"1", "甲", "A1", "100"},
                                  {"3", "乙", "A3", "280"},
                                  {"4", "甲", "A1", "115"},
                                  {"5", "丁", "B1", "50"}}}}));
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"data", "first", "second"}));
}

TEST(CatalogueRoundTripTest, AnUpdateKeepsTheCompatRulesWhenTheSourceBringsNone) {
    const TempDir dir;
    const QByteArray rules = gbkText("处理器.接口 = 主板.插槽\r\n");
    const QString first = writeSource(dir, QStringLiteral("first"),
                                      {{"compat.lst", rules},
                                       {"处理器.csv", utf8("品牌,型号,接口\n甲,C1,L1\n")},
                                       {"主板.csv", utf8("品牌,型号,插槽\n乙,B1,L1\n")}});
    const QString data = dir.file(QStringLiteral("data"));
    ASSERT_EQ(importCatalogue({first, data, ImportRequest::Target::New}).problems, QList<ImportProblem>());
    const QString second = writeSource(dir, QStringLiteral("second"),
                                       {{"处理器.csv", utf8("品牌,型号,接口\n甲,C2,L2\n")},
                                        {"主板.csv", utf8("品牌,型号,插槽\n乙,B2,L2\n")}});
    // The second source has no compat.lst, so the data set's rules are kept byte for byte.
    ASSERT_EQ(importCatalogue({second, data, ImportRequest::Target::Update}).problems, QList<ImportProblem>());
    EXPECT_EQ(fileBytes(data + QStringLiteral("/compat.lst")), rules);

    // Rules that no longer fit the kinds refuse the update.
    const QString third = writeSource(dir, QStringLiteral("third"), {{"处理器.csv", utf8("品牌,型号,接口\n甲,C3,L3\n")}});
    EXPECT_EQ(importCatalogue({third, data, ImportRequest::Target::Update}).problems,
              QList<ImportProblem>({{"compat.lst 第 1 行", "数据中没有种类“主板”"}}));
}

TEST(CatalogueRoundTripTest, ARefusedUpdateLeavesTheDataSetAsItWas) {
    const TempDir dir;
    const QString first = writeSource(dir, QStringLiteral("first"), {{"显卡.csv", utf8("品牌,型号\n甲,A1\n")}});
    const QString data = dir.file(QStringLiteral("data"));
    ASSERT_EQ(importCatalogue({first, data, ImportRequest::Target::New}).problems, QList<ImportProblem>());
    // A snapshot of every file in the data set, taken before the refused update, to compare
    // against afterwards.
    const QMap<QString, QByteArray> before = hostile::snapshot(data);

    const QString bad = writeSource(dir, QStringLiteral("bad"), {{"显卡.csv", utf8("品牌,型号\n甲,A1\n甲,A1\n")}});
    const ImportResult result = importCatalogue({bad, data, ImportRequest::Target::Update});
    EXPECT_EQ(result.problems,
              QList<ImportProblem>({{"显卡.csv 第 3 行", "型号“A1”的产品与第 2 行的完全相同"}}));
    EXPECT_EQ(hostile::snapshot(data), before);
    // No backup or working folder is left beside data either.
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"bad", "data", "first"}));
}

} // namespace
