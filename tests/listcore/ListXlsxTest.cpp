// The list as an XLSX workbook, read back by a spreadsheet library: values, number formats,
// formulas and what they came to, column widths for Chinese, the warnings' sheet, and a
// write that fails leaving the old file whole.
#include "listcore/ListXlsx.h"
#include "platform/xlsx/XlsxError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxCells.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// There is no product id. The price is kept as typed text, so callers can pass grouped or
// non-numeric prices.
ListItem item(const char* kind, const char* model, int quantity, const char* price) {
    ListItem out;
    out.kind = QString::fromUtf8(kind);
    out.model = QString::fromUtf8(model);
    out.quantity = quantity;
    out.price = QString::fromUtf8(price);
    return out;
}

// The three prices cover each case: grouped "1,299", fractional "0.10" and the non-number "面议".
// The model and the note carry markup and quotes, which must come back as plain text.
ListContents quote() {
    ListContents list;
    list.date = QStringLiteral("2026/12/13");
    list.customer = QStringLiteral("宏达电脑有限公司");
    list.note = QStringLiteral("含安装 & \"调试\"");
    list.items = {item("处理器", "XR5-2110", 3, "1,299"), item("内存", "DR-100", 2, "0.10"),
                  item("机箱", "M-300 <b>", 1, "面议")};
    return list;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // When the file cannot be opened the result is empty, which compares unequal to any expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cells as xlsxCells gives them, a line each (so that a difference reads as text).
std::string cellsOf(const QString& path) {
    QString error;
    const QStringList cells = xlsxCells(path, &error);
    // An empty list means the workbook could not be read, and error says why.
    EXPECT_FALSE(cells.isEmpty()) << error.toStdString();
    return cells.join(QLatin1Char('\n')).toStdString();
}

std::string lines(const QStringList& expected) {
    return expected.join(QLatin1Char('\n')).toStdString();
}

TEST(ListXlsx, AQuoteWithNumbersFormulasFormatsAndItsWarnings) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("报价.xlsx"));
    // true asks for the quote layout, and each string becomes a row of the 兼容提示 sheet. The total
    // traces as 3 × 1299 + 2 × 0.1 = 3897.2. E9 holds the text 未定价, so SUM skips it and F10 counts
    // it. Column C's widest text is "数量", 4 + 2 = 6 wide, which is raised to the minimum 8.
    writeListXlsx(file, quote(), true,
                  {QStringLiteral("处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致")});
    // Texts as texts, quantities and prices as numbers, each amount the formula of its row
    // with the value it had, the total a SUM; money as "#,##0.00".
    EXPECT_EQ(cellsOf(file),
              lines({
                  "报价单!A1\t我的配置单\tGeneral\t我的配置单",
                  "报价单!A2\t客户\tGeneral\t客户",
                  "报价单!B2\t宏达电脑有限公司\tGeneral\t宏达电脑有限公司",
                  "报价单!A3\t备注\tGeneral\t备注",
                  "报价单!B3\t含安装 & \"调试\"\tGeneral\t含安装 & \"调试\"",
                  "报价单!A4\t制单日期\tGeneral\t制单日期",
                  "报价单!B4\t2026/12/13\tGeneral\t2026/12/13",
                  "报价单!A6\t种类\tGeneral\t种类",
                  "报价单!B6\t型号\tGeneral\t型号",
                  "报价单!C6\t数量\tGeneral\t数量",
                  "报价单!D6\t单价(元)\tGeneral\t单价(元)",
                  "报价单!E6\t金额(元)\tGeneral\t金额(元)",
                  "报价单!A7\t处理器\tGeneral\t处理器",
                  "报价单!B7\tXR5-2110\tGeneral\tXR5-2110",
                  "报价单!C7\t3\tGeneral\t3",
                  "报价单!D7\t1299\t#,##0.00\t1299",
                  "报价单!E7\t=C7*D7\t#,##0.00\t3897",
                  "报价单!A8\t内存\tGeneral\t内存",
                  "报价单!B8\tDR-100\tGeneral\tDR-100",
                  "报价单!C8\t2\tGeneral\t2",
                  "报价单!D8\t0.1\t#,##0.00\t0.1",
                  "报价单!E8\t=C8*D8\t#,##0.00\t0.2",
                  "报价单!A9\t机箱\tGeneral\t机箱",
                  "报价单!B9\tM-300 <b>\tGeneral\tM-300 <b>",
                  "报价单!C9\t1\tGeneral\t1",
                  "报价单!D9\t面议\tGeneral\t面议",
                  "报价单!E9\t=IF(ISNUMBER(D9),C9*D9,\"未定价\")\t#,##0.00\t未定价",
                  "报价单!A10\t合计\tGeneral\t合计",
                  "报价单!E10\t=SUM(E7:E9)\t#,##0.00\t3897.2",
                  "报价单!F10\t=IF(COUNTIF(E7:E9,\"未定价\")>0,\"另有 \"&COUNTIF(E7:E9,\"未定价\")&\" "
                  "项未定价\",\"\")\tGeneral\t另有 1 项未定价",
                  // Widest text + 2 characters, Chinese two wide ("宏达电脑有限公司": 16), at
                  // least 8; as the file stores them (n + 5/7 of a digit's width).
                  "报价单 widths\tA=10.7109 B=18.7109 C=8.71094 D=10.7109 E=10.7109 F=17.7109",
                  "报价单 merged\tA1:E1",
                  "兼容提示!A1\t兼容提示\tGeneral\t兼容提示",
                  "兼容提示!A2\t处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致\tGeneral\t"
                  "处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致",
                  "兼容提示 widths\tA=58.7109",
              }));
}

TEST(ListXlsx, ThePlainListAndAnEmptyQuote) {
    TempDir dir;
    const QString plain = dir.file(QStringLiteral("list.xlsx"));
    // Without the quote flag the sheet is 配置单 and holds only the date, kinds and models. It has no
    // customer, note, quantities, prices or formulas, and the title is merged over two columns
    // instead of five.
    writeListXlsx(plain, quote(), false, {});
    EXPECT_EQ(cellsOf(plain), lines({"配置单!A1\t我的配置单\tGeneral\t我的配置单",
                                  "配置单!A2\t制单日期\tGeneral\t制单日期",
                                  "配置单!B2\t2026/12/13\tGeneral\t2026/12/13",
                                  "配置单!A4\t种类\tGeneral\t种类",
                                  "配置单!B4\t型号\tGeneral\t型号",
                                  "配置单!A5\t处理器\tGeneral\t处理器",
                                  "配置单!B5\tXR5-2110\tGeneral\tXR5-2110",
                                  "配置单!A6\t内存\tGeneral\t内存",
                                  "配置单!B6\tDR-100\tGeneral\tDR-100",
                                  "配置单!A7\t机箱\tGeneral\t机箱",
                                  "配置单!B7\tM-300 <b>\tGeneral\tM-300 <b>",
                                  "配置单 widths\tA=10.7109 B=12.7109",
                                  "配置单 merged\tA1:B1"}));

    ListContents empty = quote();
    // With no items, E7 (the first row after the header) holds a plain 0, not a SUM over no rows.
    // With no warnings the 兼容提示 sheet is left out.
    empty.items.clear();
    const QString nothing = dir.file(QStringLiteral("empty.xlsx"));
    writeListXlsx(nothing, empty, true, {});
    const QString emptyCells = QString::fromStdString(cellsOf(nothing));
    EXPECT_TRUE(emptyCells.contains(QStringLiteral("报价单!E7\t0\t#,##0.00\t0")))
        << emptyCells.toStdString();
    EXPECT_FALSE(emptyCells.contains(QStringLiteral("兼容提示")));
}

TEST(ListXlsx, TheQuotesOtherLinesFollowTheItems) {
    TempDir dir;
    ListContents list = quote();
    // The item sits in row 7 and the other lines follow in rows 8 and 9. An other line with no
    // kind is labelled 其他. The discount is summed like any amount, giving 1299 − 50 = 1249, and
    // the unpriced 面议 row is left out.
    list.items = {item("处理器", "XR5-2110", 1, "1299")};
    list.others = {OtherLine{QString(), QStringLiteral("老客户优惠"), 1, QStringLiteral("-50")},
                   OtherLine{QStringLiteral("硬盘"), QStringLiteral("HD-2T"), 2, QStringLiteral("面议")}};
    const QString file = dir.file(QStringLiteral("others.xlsx"));
    writeListXlsx(file, list, true, {});
    const QString cells = QString::fromStdString(cellsOf(file));
    for (const char* cell : {"报价单!A8\t其他\tGeneral\t其他", "报价单!D8\t-50\t#,##0.00\t-50",
                             "报价单!E8\t=C8*D8\t#,##0.00\t-50", "报价单!A9\t硬盘\tGeneral\t硬盘",
                             "报价单!E9\t=IF(ISNUMBER(D9),C9*D9,\"未定价\")\t#,##0.00\t未定价",
                             "报价单!E10\t=SUM(E7:E9)\t#,##0.00\t1249"}) {
        EXPECT_TRUE(cells.contains(QString::fromUtf8(cell))) << cell << "\n" << cells.toStdString();
    }
}

TEST(ListXlsx, AFailedWriteLeavesTheOldFileWholeAndSaysWhy) {
    TempDir dir;
    // The folder 没有 is never created.
    const QString missingFolder = dir.file(QStringLiteral("没有/报价.xlsx"));
    try {
        writeListXlsx(missingFolder, quote(), true, {});
        ADD_FAILURE() << "written into a folder that does not exist";
    } catch (const XlsxError& e) {
        // The message names the full target path.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("无法写入文件“%1”：文件夹不存在").arg(missingFolder));
    }

    // The file size limit binds root too: the workbook cannot be written whole.
    const QString target = dir.write(QStringLiteral("报价.xlsx"), "old workbook");
    QString error;
    try {
        // The limit holds only inside this try block, so the later write at 329 is not bound by
        // it. 300 bytes is too small for the workbook.
        FileSizeLimit small(300);
        writeListXlsx(target, quote(), true, {});
    } catch (const XlsxError& e) {
        error = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(error, QStringLiteral("无法写入文件“%1”：文件超过了允许的大小").arg(target));
    // The old contents survive byte for byte.
    EXPECT_EQ(readAll(target), QByteArray("old workbook"));
    // Only the target remains in the folder; no temporary or partial file is left beside it,
    // hidden files included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("报价.xlsx")});

    // And written again, it replaces the old file, readable as the old one was.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The target is set to owner read and write only. The rewrite must keep that: the owner can
    // still read and others still cannot.
    writeListXlsx(target, quote(), true, {});
    EXPECT_NE(readAll(target), QByteArray("old workbook"));
    EXPECT_TRUE(QFile::permissions(target).testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(QFile::permissions(target).testFlag(QFileDevice::ReadOther));
}

} // namespace
