// Workbooks imported for real: what a spreadsheet program writes into its cells (shared
// and inline strings, numbers, cached formula values, booleans, cells and rows left out)
// and the places of faults in a sheet.
#include "platform/text/GbkCodec.h"
#include "tests/support/TempDir.h"
#include "tests/tools/DataSetDump.h"
#include "tests/tools/ImportSource.h"
#include "tests/tools/WorkbookFile.h"
#include "tools/CatalogueImport.h"

#include <gtest/gtest.h>

namespace {

// An inline-string cell carries its text in is/t, so it needs no shared-strings index; the text is
// not escaped, so callers pass text that is already XML-safe.
QByteArray inlineCell(const char* ref, const char* text) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// The header takes A1 and B1 from shared strings 0 and 1. A2's rich text joins its runs, keeps the
// preserved space and drops the phonetic run, giving "甲 乙". C2's cached formula value is read as
// the spreadsheet shows it (0.1), and E2's boolean 1 becomes TRUE. The header "带宽(GB/s)" is stored
// as "带宽【GBs】". Row 3 is absent, so row 4 becomes id 2, and its missing C4 and E4 are empty. The
// second sheet's cells have no r attributes and are placed by their order.
TEST(WorkbookImportTest, CellsAreReadAsTheSpreadsheetShowsThem) {
    const TempDir dir;
    const QString book = dir.file(QStringLiteral("报价.xlsx"));
    writeWorkbook(
        book,
        {{"显卡",
          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>" +
              inlineCell("C1", "带宽(GB/s)") + inlineCell("D1", "备注") + inlineCell("E1", "支持") +
              "</row>"
              "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\"><v>1080</v></c>"
              "<c r=\"C2\"><f>A1*2</f><v>0.10000000000000001</v></c><c r=\"D2\" t=\"s\"><v>3</v></c>"
              "<c r=\"E2\" t=\"b\"><v>1</v></c></row>"
              "<row r=\"4\">" +
              inlineCell("A4", "丙") + "<c r=\"B4\" t=\"str\"><f>\"X\"&amp;\"9\"</f><v>X9</v></c>" +
              inlineCell("D4", "无") + "</row>",
          "A1:E4"},
         {"电源 模块",
          "<row><c t=\"inlineStr\"><is><t>品牌</t></is></c><c t=\"inlineStr\"><is><t>型号</t></is></c></row>"
          "<row><c t=\"inlineStr\"><is><t>丁</t></is></c><c><v>500</v></c></row>"}},
        "<si><t>品牌</t></si><si><t>型号</t></si>"
        "<si><r><t>甲</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> 乙</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>ジア</t></rPh></si>"
        "<si><t>&lt;b&gt;粗&lt;/b&gt; &amp; \"引\"</t></si>");
    const QString target = dir.file(QStringLiteral("data"));
    const ImportResult result = importCatalogue({book, target, ImportRequest::Target::New});
    // ASSERT rather than EXPECT: with problems reported, there is no data folder to compare.
    ASSERT_EQ(result.problems, QList<ImportProblem>());
    EXPECT_EQ(result.warnings, QList<ImportProblem>());
    // The category file is GBK with CRLF endings and lists every sheet, by name and spaces kept,
    // as a tab-indented leaf under 产品, in workbook order.
    EXPECT_EQ(fileBytes(target + QStringLiteral("/class.lst")), gbkText("产品\r\n\t显卡\r\n\t电源 模块\r\n"));
    EXPECT_EQ(dumpTables(target),
              QList<TableDump>(
                  {{"显卡",
                    {"id", "品牌", "型号", "带宽【GBs】", "备注", "支持"},
                    {{"1", "甲 乙", "1080", "0.1", "<b>粗</b> & \"引\"", "TRUE"}, {"2", "丙", "X9", "", "无", ""}}},
                   {"电源 模块", {"id", "品牌", "型号"}, {{"1", "丁", "500"}}}}));
}

TEST(WorkbookImportTest, FaultsNameTheSheetAndCell) {
    const struct {
        const char* label;
        // With no sheets, the case writes plain CSV text under the .xlsx name, so the file cannot
        // be opened as a zip.
        QList<SheetXml> sheets; // none: the file is no workbook
        QList<ImportProblem> problems;
    } cases[] = {
        {"a character GBK cannot hold, a value right of the header",
         {{"显卡", "<row r=\"1\">" + inlineCell("A1", "品牌") + inlineCell("B1", "型号") + "</row><row r=\"2\">" +
                      inlineCell("A2", "甲") + inlineCell("B2", "\xF0\x9F\x98\x80") + "</row>"},
          {"声卡", "<row r=\"1\">" + inlineCell("A1", "品牌") + inlineCell("B1", "型号") + "</row><row r=\"3\">" +
                      inlineCell("A3", "甲") + inlineCell("B3", "S1") + inlineCell("D3", "多") + "</row>"}},
         {{"book.xlsx 工作表“显卡” 单元格 B2", "字符“\xF0\x9F\x98\x80”（U+1F600）无法用 GBK 编码表示"},
          {"book.xlsx 工作表“声卡” 第 3 行", "有 4 个单元格，表头有 2 个"}}},
        {"an empty sheet", {{"显卡", ""}}, {{"book.xlsx 工作表“显卡”", "没有表头"}}},
        {"no workbook", {}, {{"book.xlsx", "不是 XLSX 工作簿（无法作为 zip 文件打开）"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TempDir dir;
        const QString book = dir.file(QStringLiteral("book.xlsx"));
        if (c.sheets.isEmpty()) {
            dir.write(QStringLiteral("book.xlsx"), "品牌,型号\n");
        } else {
            writeWorkbook(book, c.sheets);
        }
        const ImportResult result = importCatalogue({book, dir.file(QStringLiteral("data")), ImportRequest::Target::New});
        EXPECT_EQ(result.problems, c.problems);
        // After any fault, no data folder is left behind; only the workbook remains in the
        // temporary folder.
        EXPECT_EQ(entriesOf(dir.path()), QStringList({"book.xlsx"}));
    }
}

} // namespace
