// The configuration list as a quote, saved lists and compatibility warnings, on a real view:
// what the page shows, what the user's edits in it do, the printout, the export and the
// list file.
#include "configlist/DispositionList_Unit.h"
#include "listcore/CompatRules.h"
#include "listcore/ProductLookup.h"
#include "listcore/ShopPrices.h"
#include "configlist/ShopInfoSettings.h"
#include "platform/dialogs/ModalDialogs.h"
#include "pages/ListPage.h"
#include "platform/text/GbkCodec.h"
#include "platform/text/ShortDate.h"
#include "platform/view/HtmlView.h"
#include "tests/configlist/ListWindowFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PageSync.h"
#include "tests/support/PdfText.h"
#include "tests/support/RendererKill.h"
#include "tests/support/ShownTextInk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XlsxCells.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the shared list window with a real HTML view, as a user would: items go in through
// AddItem, edits are typed into the page's fields by script, and what the page, the printout read
// back from a PDF, the CSV or XLSX export and the saved .pvxlist file show is checked, often
// against Contents(). The page updates after each edit, so checks read it through
// pagesync::evaluate inside waitFor. All tests share one window, so SetUp returns it to an empty
// plain list, and MessageRecorder answers its message boxes. product builds an item with productId
// 7 and the column values that compat rules read.
ListItem product(const char* kind, const char* model, const char* price,
                 std::initializer_list<std::pair<const char*, const char*>> values = {}) {
    ListItem item;
    item.kind = QString::fromUtf8(kind);
    item.model = QString::fromUtf8(model);
    item.productId = 7;
    item.price = QString::fromUtf8(price);
    for (const auto& [column, value] : values) {
        item.values.insert(QString::fromUtf8(column), QString::fromUtf8(value));
    }
    return item;
}

// The columns each kind has, which parseCompatRules checks a rule's names against; any other kind
// has none.
QStringList ruleColumns(const QString& kind) {
    if (kind == QStringLiteral("处理器")) {
        return {"id", "系列", "型号", "接口类型"};
    }
    if (kind == QStringLiteral("主板")) {
        return {"id", "品牌", "型号", "CPU插槽"};
    }
    return {};
}

// Gives an empty array when the file cannot be opened, so a missing export or save fails the
// comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class QuoteList : public ListWindowTest {
protected:
    // Each test starts with the quote off, no compat rules, no product lookup, an empty list and
    // no print dialog of its own, whatever the test before it left.
    void SetUp() override {
        quote().setChecked(false);
        list().setCompatRules({});
        list().files().setProductLookup(nullptr);
        list().ResetList();
        view().setPrintDialog(nullptr);
    }
    // A test's file dialogs would otherwise answer the next test's saves and opens.
    void TearDown() override {
        list().files().setSaveFileDialog(nullptr);
        list().files().setOpenFileDialog(nullptr);
    }

    static QCheckBox& quote() { return *control<QCheckBox>(list(), "chk_Quote"); }
    // With the environment variable `variable` naming a PNG file: the list window as the user
    // sees it, saved there to look at, once its view has painted the page's black text.
    static void pictureIfAsked(const char* variable) {
        // Without the variable nothing is shown or saved, so ordinary runs keep the window hidden.
        const QString picture = qEnvironmentVariable(variable);
        if (picture.isEmpty()) {
            return;
        }
        list().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
        // Waits until the view has painted dark ink, sampling every second pixel in both
        // directions for one with lightness below 60; a grab taken earlier could show an empty
        // view.
        ASSERT_TRUE(waitFor([] {
            const QImage image = view().grab().toImage();
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2) {
                    if (image.pixelColor(x, y).lightness() < 60) {
                        return true;
                    }
                }
            }
            return false;
        }));
        list().grab().save(picture);
        list().hide();
    }
    // The rule that a processor's socket is its board's.
    static void checkCpuSockets() {
        // parseCompatRules reads bytes, so the rule text is GBK-encoded; ruleColumns gives each
        // kind's columns, and only the parsed rules are kept.
        list().setCompatRules(parseCompatRules(gbk::encode(QStringLiteral(
                                                   "处理器.接口类型 = 主板.CPU插槽")),
                                               ruleColumns)
                                  .rules);
    }

    // Each item row of the quote: kind, model (without its link), quantity field, price
    // field, amount; then the total.
    static QList<QStringList> quoteRows() {
        QList<QStringList> out;
        // Row 0 is the header and the last row the total, so the loop takes rows 1 to length - 2.
        // The model cell's first child is its text alone, without the delete link, and the two
        // fields give their values as typed.
        const QVariant answer = pagesync::evaluate(
            view(), QStringLiteral(
                        "var t = document.getElementById('list');"
                        "var rows = [];"
                        "for (var i = 1; i < t.rows.length - 1; ++i) {"
                        "  var c = t.rows[i].cells;"
                        "  rows.push([c[0].textContent, c[1].firstChild.textContent,"
                        "    c[2].querySelector('input').value, c[3].querySelector('input').value,"
                        "    c[4].textContent]);"
                        "}"
                        "rows.push(['合计', document.getElementById('total').textContent]);"
                        "return rows;"));
        for (const QVariant& row : answer.toList()) {
            out.append(row.toStringList());
        }
        return out;
    }
    static QString total() {
        return pagesync::evaluate(
                   view(), QStringLiteral("return document.getElementById('total').textContent;"))
            .toString();
    }
    // Types `text` into the field as the user would and leaves it: its change sends the edit.
    static void edit(const QString& selector, int index, const QString& text) {
        // Setting the value alone sends nothing; the change event does. The texts go as script
        // arguments, so they need no quoting inside the script.
        pagesync::evaluate(
            view(),
            QStringLiteral("var f = document.querySelectorAll(arguments[0])[arguments[1]];"
                           "f.value = arguments[2];"
                           "f.dispatchEvent(new Event('change'));"
                           "return true;"),
            {selector, index, text});
    }
    // The list printed with "打印(&P)" to the PDF file `pdf`: the text of each page; none
    // when the print did not end.
    static QStringList printed(const QString& pdf) {
        // The print dialog is replaced by one that sends the printer to a PDF file and accepts.
        // btn_Print is enabled again once the print ends; if it stays disabled past waitFor's
        // time, no pages are returned and the page count check fails.
        view().setPrintDialog([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        button("btn_Print").click();
        if (!waitFor([] { return button("btn_Print").isEnabled(); })) {
            return {};
        }
        return pdfPageTexts(pdf);
    }
    // The price cell of each row: [class, tooltip, price field's text].
    static QList<QStringList> priceCells() {
        QList<QStringList> out;
        // The cell's class and title mark a kept price; a missing title reads as "".
        const QVariant answer = pagesync::evaluate(
            view(),
            QStringLiteral("return Array.from(document.getElementsByName('price'), function (f) {"
                           "  var c = f.parentElement;"
                           "  return [c.className, c.getAttribute('title') || '', f.value]; });"));
        for (const QVariant& cell : answer.toList()) {
            out.append(cell.toStringList());
        }
        return out;
    }

    static void click(const QString& selector, int index) {
        pagesync::evaluate(view(),
                           QStringLiteral("document.querySelectorAll(arguments[0])[arguments[1]].click();"
                                          "return true;"),
                           {selector, index});
    }
    static QStringList warningLines() {
        // Gives an empty list when the page has no warnings box, so a page without the box reads
        // like one with no warnings.
        return pagesync::evaluate(
                   view(), QStringLiteral(
                               "var box = document.getElementById('compatwarnings');"
                               "return box === null ? [] : Array.from(box.children, function (d) {"
                               "  return d.textContent; });"))
            .toStringList();
    }
};

TEST_F(QuoteList, OffItIsThePlainListAndTheWindowItsPlainSize) {
    // Off, the list is plain. Turning the quote on widens the window by exactly quoteExtraWidth,
    // 300 pixels, and adds the total row; turning it off gives back the old size and the very
    // markup shown before.
    EXPECT_FALSE(quote().isChecked());
    EXPECT_EQ(quote().text(), QStringLiteral("报价"));
    EXPECT_EQ(button("btn_Save").text(), QStringLiteral("保存(&S)"));
    EXPECT_EQ(button("btn_Open").text(), QStringLiteral("打开(&O)"));
    list().AddItem(product("显卡", "GT-9000", "899"));
    const QString plain = pagesync::documentMarkup(view());
    const QSize size = list().size();
    quote().setChecked(true);
    EXPECT_EQ(list().size(), QSize(size.width() + 300, size.height()));
    EXPECT_EQ(list().quoteExtraWidth(), 300);
    ASSERT_TRUE(
        waitFor([] { return pagesync::documentMarkup(view()).contains(QStringLiteral("合计")); }));
    quote().setChecked(false);
    EXPECT_EQ(list().size(), size);
    ASSERT_TRUE(waitFor([&] { return pagesync::documentMarkup(view()) == plain; }));
    EXPECT_EQ(list().quoteExtraWidth(), 0);
}

TEST_F(QuoteList, ShowsQuantitiesPricesAmountsAndTheTotal) {
    quote().setChecked(true);
    list().AddItem(product("处理器", "XR5-2110", "1299"));
    list().AddItem(product("内存", "DR-100", "299"));
    // AddItem with kind and model only gives an item with no price: its field is empty and its
    // amount reads 未定价. The total adds the priced amounts, 1299 + 299 = 1,598.00, and counts the
    // unpriced item beside it.
    list().AddItem(QStringLiteral("机箱"), QStringLiteral("M-300")); // no price in the data
    EXPECT_EQ(quoteRows(), (QList<QStringList>{{"处理器", "XR5-2110", "1", "1299", "1,299.00"},
                                               {"内存", "DR-100", "1", "299", "299.00"},
                                               {"机箱", "M-300", "1", "", "未定价"},
                                               {"合计", "1,598.00（另有 1 项未定价）"}}));
    // Two modules of one kind: its quantity, typed in the page; a price for the case.
    edit(QStringLiteral("input[name=qty]"), 1, QStringLiteral("2"));
    edit(QStringLiteral("input[name=price]"), 2, QStringLiteral("149.50"));
    // 1299 + 2 × 299 + 149.50 = 2,046.50, with no item left unpriced.
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("2,046.50"); }))
        << total().toStdString();
    EXPECT_EQ(quoteRows()[1], (QStringList{"内存", "DR-100", "2", "299", "598.00"}));
    EXPECT_EQ(list().Contents().items[1].quantity, 2);
    EXPECT_EQ(list().Contents().items[2].price, QStringLiteral("149.50"));
    // A quantity that is none keeps the one before, and the field shows it again; a bad
    // price makes the item unpriced.
    edit(QStringLiteral("input[name=qty]"), 1, QStringLiteral("1000"));
    edit(QStringLiteral("input[name=price]"), 0, QStringLiteral("12.345"));
    // 1000 is refused, so the quantity stays 2; 12.345 has three decimals, so the processor
    // becomes unpriced: 2 × 299 + 149.50 = 747.50 with one unpriced.
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("747.50（另有 1 项未定价）"); }))
        << total().toStdString();
    EXPECT_EQ(quoteRows()[1][2], QStringLiteral("2"));
    EXPECT_EQ(quoteRows()[0][4], QStringLiteral("未定价"));
    // The two lines under the heading.
    edit(QStringLiteral("#customer"), 0, QStringLiteral("王先生 <b>"));
    edit(QStringLiteral("#note"), 0, QStringLiteral("含安装"));
    ASSERT_TRUE(waitFor([] { return list().Contents().note == QStringLiteral("含安装"); }));
    EXPECT_EQ(list().Contents().customer, QStringLiteral("王先生 <b>"));
    // None of these edits brings up a message box.
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// The price fields show their first digit whole ("99" read "39" when the field cut the
// first column of its ink), and the columns stand where they stood when a price turns
// unpriced and the total's text grows: a click aimed before lands where it was aimed.
TEST_F(QuoteList, PricesShowTheirFirstDigitAndTheColumnsStayPut) {
    quote().setChecked(true);
    list().AddItem(product("处理器", "XR5-2110", "99"));
    list().AddItem(product("内存", "DR-100", "599"));
    list().AddItem(product("显卡", "GT-9000", "1299"));
    list().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    // The window's widths put the fields at different fractions of a pixel.
    const QSize size = list().size();
    int look = 0;
    // Five window widths, one pixel apart, each with all three price fields checked; rows are
    // nth-child(row + 2) because the header row comes first, and look cycles the third argument
    // through 10, 70, 130 and 190.
    for (const int extra : {0, 1, 2, 3, 4}) {
        list().setFixedSize(size.width() + extra, size.height());
        for (int row = 0; row < 3; ++row) {
            const std::optional<ShownTextInk> ink = shownTextInk(
                view(), QStringLiteral("#list tr:nth-child(%1) input[name=price]").arg(row + 2),
                10 + 60 * (look++ % 4));
            ASSERT_TRUE(ink) << row;
            EXPECT_EQ(ink->shown, ink->apart) << "price of row " << row << ", window " << extra;
        }
    }
    // Back to the window's first size before the columns are measured.
    list().setFixedSize(size);
    // Each cell's left edge and width in the first item row, as text, to compare before and after.
    const auto columns = [] {
        return pagesync::evaluate(
                   view(), QStringLiteral("return Array.from(document.getElementById('list')"
                                          "  .rows[1].cells, function (c) {"
                                          "    var r = c.getBoundingClientRect();"
                                          "    return r.left + ' ' + r.width; });"))
            .toStringList();
    };
    const QStringList before = columns();
    ASSERT_EQ(before.size(), 5);
    // Clearing the 599 price leaves 99 + 1299 = 1,398.00 and adds the unpriced count, so the
    // total's text grows; the columns measured before must not move.
    edit(QStringLiteral("input[name=price]"), 1, QString());
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("1,398.00（另有 1 项未定价）"); }))
        << total().toStdString();
    EXPECT_EQ(columns().join(QStringLiteral(" | ")).toStdString(),
              before.join(QStringLiteral(" | ")).toStdString());
    list().hide();
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(QuoteList, ReplacingKeepsTheQuantityAndTakesTheNewPrice) {
    quote().setChecked(true);
    list().AddItem(product("内存", "DR-100", "299"));
    // 4 × 299 = 1,196.00 before the replace.
    edit(QStringLiteral("input[name=qty]"), 0, QStringLiteral("4"));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("1,196.00"); }));
    {
        // The replace question, answered yes, is the only message.
        MessageRecorder yes(true);
        list().AddItem(product("内存", "DR-200", "349"));
        ASSERT_EQ(yes.shown().size(), 1);
    }
    // Four slots stay four modules; the price is the new model's.
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("1,396.00"); }))
        << total().toStdString();
    // The quantity 4 stays with the new model and the amount follows its price, 4 × 349 =
    // 1,396.00.
    EXPECT_EQ(quoteRows()[0], (QStringList{"内存", "DR-200", "4", "349", "1,396.00"}));
    // Deleting by the link in the quote.
    pagesync::evaluate(view(),
                       QStringLiteral("document.querySelector('#list a').click(); return 1;"));
    ASSERT_TRUE(waitFor([] { return list().Contents().items.isEmpty(); }));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("0.00"); }));
}

TEST_F(QuoteList, PrintsAndExportsWhatTheQuoteShows) {
    checkCpuSockets();
    quote().setChecked(true);
    // The sockets differ, so the rule gives one warning; 3 × 1299 = 3,897.00, and the board
    // without a price is counted unpriced.
    list().AddItem(product("处理器", "XR5-2110", "1299", {{"接口类型", "LGA 1166"}}));
    list().AddItem(product("主板", "XC-960", "", {{"CPU插槽", "LGA 1288"}}));
    edit(QStringLiteral("input[name=qty]"), 0, QStringLiteral("3"));
    edit(QStringLiteral("#customer"), 0, QStringLiteral("宏达公司"));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("3,897.00（另有 1 项未定价）"); }));
    EXPECT_EQ(warningLines(),
              QStringList{"处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致"});

    TempDir out;
    // One page, holding the quote's head, its column titles, the amounts and the total with its
    // unpriced count.
    const QStringList pages = printed(out.file(QStringLiteral("报价.pdf")));
    ASSERT_EQ(pages.size(), 1);
    for (const char* part :
         {"我的配置单", "客户：", "宏达公司", "数量", "单价(元)", "金额(元)", "XR5-2110",
          "1,299.00", "3,897.00", "未定价", "合计", "3,897.00（另有 1 项未定价）"}) {
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(part))) << part << "\n"
                                                                << pages[0].toStdString();
    }
    // Warnings and links are for the screen.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("不一致"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("删除")));
    // The warnings are left out of the printout only: afterwards the box is back with its line and
    // its display style is empty again.
    ASSERT_TRUE(waitFor([] { return warningLines().size() == 1; }));
    EXPECT_EQ(pagesync::evaluate(
                  view(),
                  QStringLiteral("return document.getElementById('compatwarnings').style.display;"))
                  .toString(),
              QString());

    const QString csv = out.file(QStringLiteral("报价.csv"));
    // A ".csv" name gives CSV. Amounts are written without grouping and with two decimals, the
    // unpriced row has an empty price, the total row carries the unpriced count in a column of its
    // own, and the customer and note follow as rows.
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) { return csv; });
    button("btn_Export").click();
    EXPECT_EQ(readAll(csv), QByteArray("\xEF\xBB\xBF") +
                                QStringLiteral("种类,型号,数量,单价(元),金额(元)\r\n"
                                               "处理器,XR5-2110,3,1299.00,3897.00\r\n"
                                               "主板,XC-960,1,,未定价\r\n"
                                               "合计,,,,3897.00,另有 1 项未定价\r\n"
                                               "客户,宏达公司\r\n"
                                               "备注,\r\n")
                                    .toUtf8());
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(QuoteList, ExportsAWorkbookWhenTheChosenFileIsXlsx) {
    checkCpuSockets();
    quote().setChecked(true);
    list().AddItem(product("处理器", "XR5-2110", "1299", {{"接口类型", "LGA 1166"}}));
    list().AddItem(product("主板", "XC-960", "599", {{"CPU插槽", "LGA 1288"}}));
    edit(QStringLiteral("input[name=qty]"), 1, QStringLiteral("2"));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("2,497.00"); }));

    TempDir out;
    // The suffix is upper case and still gives a workbook. As the expected strings show, each
    // entry of xlsxCells is sheet and cell, value or formula, number format and value, separated
    // by tabs. The items begin on row 7, so the board's amount is =C8*D8, 2 × 599 = 1198, the sum
    // is 1299 + 1198 = 2497, and the warning gets a sheet of its own.
    const QString xlsx = out.file(QStringLiteral("报价.XLSX"));
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) { return xlsx; });
    button("btn_Export").click();
    const QStringList cells = xlsxCells(xlsx);
    for (const char* cell : {"报价单!C8\t2\tGeneral\t2", "报价单!E8\t=C8*D8\t#,##0.00\t1198",
                             "报价单!E9\t=SUM(E7:E8)\t#,##0.00\t2497",
                             "兼容提示!A2\t处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致"
                             "\tGeneral\t处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致"}) {
        EXPECT_TRUE(cells.contains(QString::fromUtf8(cell))) << cell << "\n"
                                                             << cells.join('\n').toStdString();
    }
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();

    // A folder that is not there: told in the user's words, nothing written.
    const QString nowhere = out.file(QStringLiteral("没有/报价.xlsx"));
    list().files().setSaveFileDialog(
        [&](QWidget*, const QString&, const QString&) { return nowhere; });
    button("btn_Export").click();
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_EQ(messages_.shown()[0].text,
              QStringLiteral("无法写入文件“%1”：文件夹不存在").arg(nowhere));
}

TEST_F(QuoteList, KeptPricesAreWhereTheNextQuoteStarts) {
    // A kept price's title carries the day it was kept in the short date form, today here.
    const QString today = shortDate(QDate::currentDate());
    const QString keptTitle = QStringLiteral("本店价格，%1 记住").arg(today);
    quote().setChecked(true);
    list().AddItem(product("电源", "PW-500", "399"));
    list().AddItem(product("风扇", "FN-12 <i>", "29"));
    list().AddItem(QStringLiteral("光驱"), QStringLiteral("DVD-1"));
    // Nothing is kept yet, so no cell has the class or the title; the third line, without a price,
    // has an empty field.
    EXPECT_EQ(priceCells(), (QList<QStringList>{{"", "", "399"}, {"", "", "29"}, {"", "", ""}}));

    // The shop's price typed in the line and kept with its link "记住价格".
    edit(QStringLiteral("input[name=price]"), 0, QStringLiteral("1,379.5"));
    // "1,379.5" is kept as 137950; the field keeps the text as typed, and the cell gets the class
    // and today's title.
    click(QStringLiteral("a.keep"), 0);
    ASSERT_TRUE(waitFor([&] { return priceCells().value(0).value(0) == QStringLiteral("kept"); }));
    EXPECT_EQ(priceCells()[0], (QStringList{"kept", keptTitle, "1,379.5"}));
    EXPECT_EQ(pagesync::evaluate(view(), QStringLiteral(
                                             "return document.querySelectorAll('a.keep')[0].textContent;"))
                  .toString(),
              QStringLiteral("记住价格"));
    ShopPrices store(ShopPrices::userFolder());
    // The stored price carries productId 7 from product() and today's date.
    EXPECT_EQ(store.find(QStringLiteral("电源"), QStringLiteral("PW-500")),
              (ShopPrices::Price{"电源", "PW-500", 137950, 7, QDate::currentDate()}));
    // A line without a price has none to keep.
    click(QStringLiteral("a.keep"), 2);
    // A line without a valid price stores nothing: the message names its kind and model, and the
    // store still holds one price.
    ASSERT_TRUE(waitFor([&] { return messages_.shown().size() == 1; }));
    EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("“光驱 DVD-1”的单价不是有效的价格，无法记住。"));
    EXPECT_EQ(store.all().size(), 1);

    // Another price typed: no longer the shop's, until kept again.
    edit(QStringLiteral("input[name=price]"), 0, QStringLiteral("1400"));
    ASSERT_TRUE(waitFor([&] { return priceCells()[0] == QStringList{"", "", "1400"}; }));
    // Retyping takes away both the mark and the item's kept date.
    EXPECT_FALSE(list().Contents().items[0].priceKeptOn.isValid());

    // "记住全部价格": every priced line, in one change.
    click(QStringLiteral(".quotetools button"), 0);
    // Each priced line is kept at its current price: 1400 as 140000 and 29 as 2900; DVD-1 has no
    // price and is skipped, so two prices are stored.
    ASSERT_TRUE(waitFor([&] { return store.all().size() == 2; }));
    EXPECT_EQ(store.find(QStringLiteral("电源"), QStringLiteral("PW-500"))->fen, 140000);
    EXPECT_EQ(store.find(QStringLiteral("风扇"), QStringLiteral("FN-12 <i>"))->fen, 2900);
    ASSERT_TRUE(waitFor([&] { return priceCells()[1] == QStringList{"kept", keptTitle, "29"}; }));

    // The next quote starts at the kept prices, marked; another product at the data's.
    list().ResetList();
    list().AddItem(product("电源", "PW-500", "399"));
    list().AddItem(product("电源", "PW-600", "499"));
    list().AddItem(product("风扇", "FN-12 <i>", "29"));
    // PW-600 replaces PW-500 after the replace question, so two rows remain: PW-600 at the data's
    // 499, unmarked, and the fan at its kept price shown as 29.00.
    ASSERT_TRUE(waitFor([&] { return priceCells().size() == 2; }));
    EXPECT_EQ(priceCells(), (QList<QStringList>{{"", "", "499"}, {"kept", keptTitle, "29.00"}}));
    // PARVEX_KEPT_PRICES_SCREENSHOT=file.png: the quote with a kept price, to look at.
    pictureIfAsked("PARVEX_KEPT_PRICES_SCREENSHOT");
    EXPECT_EQ(messages_.shown().size(), 2); // the replace question of PW-600
    list().ResetList();
    list().AddItem(product("电源", "PW-500", "399"));
    ASSERT_TRUE(waitFor([&] { return priceCells().size() == 1; }));
    // A fresh list with PW-500 alone starts at its kept 1400, not the data's 399, and the total
    // follows it.
    EXPECT_EQ(priceCells()[0], (QStringList{"kept", keptTitle, "1400.00"}));
    EXPECT_EQ(total(), QStringLiteral("1,400.00"));

    // The printout shows the price, not the links.
    TempDir out;
    const QStringList pages = printed(out.file(QStringLiteral("报价.pdf")));
    ASSERT_EQ(pages.size(), 1);
    // The kept price prints as a plain amount, with none of the kept-price links.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1,400.00")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("记住"))) << pages[0].toStdString();
}

TEST_F(QuoteList, OtherLinesForLabourAndDiscountsCountInTheTotal) {
    quote().setChecked(true);
    list().AddItem(product("处理器", "XR5-2110", "1299"));
    click(QStringLiteral(".quotetools button"), 1); // 添加其他项
    // The line goes into Contents() first; the page shows its field once it has redrawn.
    ASSERT_TRUE(waitFor([] { return list().Contents().others.size() == 1; }));
    ASSERT_TRUE(waitFor([] {
        return pagesync::evaluate(view(), QStringLiteral("return document.getElementsByName('otext').length;"))
                   .toInt() == 1;
    }));
    edit(QStringLiteral("input[name=otext]"), 0, QStringLiteral("上门安装 <b>"));
    edit(QStringLiteral("input[name=oprice]"), 0, QStringLiteral("80"));
    // Adding a second line redraws the other lines; the first must keep the text and price typed
    // into it, as checked below.
    click(QStringLiteral(".quotetools button"), 1);
    ASSERT_TRUE(waitFor([] {
        return pagesync::evaluate(view(), QStringLiteral("return document.getElementsByName('otext').length;"))
                   .toInt() == 2;
    }));
    // The first line kept what was typed before the second was added.
    EXPECT_EQ(list().Contents().others[0],
              (OtherLine{QString(), QStringLiteral("上门安装 <b>"), 1, QStringLiteral("80")}));
    edit(QStringLiteral("input[name=otext]"), 1, QStringLiteral("老客户优惠"));
    edit(QStringLiteral("input[name=oqty]"), 1, QStringLiteral("2"));
    // Other lines may have negative prices, as discounts: 1299 + 80 + 2 × -50 = 1,279.00.
    edit(QStringLiteral("input[name=oprice]"), 1, QStringLiteral("-50"));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("1,279.00"); })) << total().toStdString();
    EXPECT_EQ(pagesync::evaluate(view(), QStringLiteral(
                                             "return Array.from(document.querySelectorAll('td.oamount'),"
                                             " function (c) { return c.textContent; });"))
                  .toStringList(),
              (QStringList{"80.00", "-100.00"}));

    TempDir out;
    const QString csv = out.file(QStringLiteral("报价.csv"));
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) { return csv; });
    button("btn_Export").click();
    // Other lines follow the items with the kind 其他; with nothing unpriced, the total row has no
    // count column.
    EXPECT_EQ(readAll(csv), QByteArray("\xEF\xBB\xBF") +
                                QStringLiteral("种类,型号,数量,单价(元),金额(元)\r\n"
                                               "处理器,XR5-2110,1,1299.00,1299.00\r\n"
                                               "其他,上门安装 <b>,1,80.00,80.00\r\n"
                                               "其他,老客户优惠,2,-50.00,-100.00\r\n"
                                               "合计,,,,1279.00\r\n"
                                               "客户,\r\n"
                                               "备注,\r\n")
                                    .toUtf8());
    const QStringList pages = printed(out.file(QStringLiteral("报价.pdf")));
    ASSERT_EQ(pages.size(), 1);
    for (const char* part : {"上门安装 <b>", "老客户优惠", "-100.00", "1,279.00"}) {
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(part))) << part << "\n" << pages[0].toStdString();
    }
    // The line's delete link.
    pagesync::evaluate(view(), QStringLiteral("document.querySelector('tr.other a').click(); return 1;"));
    ASSERT_TRUE(waitFor([] { return list().Contents().others.size() == 1; }));
    // 1,279.00 - 80 = 1,199.00 once the first other line is gone.
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("1,199.00"); })) << total().toStdString();
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(QuoteList, ASecondProductOfAKindIsReplacedOrTakenBeside) {
    quote().setChecked(true);
    list().AddItem(product("硬盘", "HD-1T", "399"));
    // With the quote on, the question offers three buttons in this order.
    const QString question = QStringLiteral("硬盘已存在于配置单中。替换原有的产品，还是另加一项？\n[替换/另加/取消]");
    {
        // The second button, 另加, puts the product beside the item as an other line of its kind,
        // not as a second item: 399 + 459 = 858.00.
        MessageRecorder beside(true, 1);
        list().AddItem(product("硬盘", "SSD-512", "459"));
        ASSERT_EQ(beside.texts(), QStringList{question});
    }
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("858.00"); })) << total().toStdString();
    EXPECT_EQ(list().Contents().items.size(), 1);
    EXPECT_EQ(list().Contents().others,
              (QList<OtherLine>{{QStringLiteral("硬盘"), QStringLiteral("SSD-512"), 1, QStringLiteral("459")}}));
    {
        // The third button cancels: the list stays as it was.
        MessageRecorder cancel(true, 2);
        list().AddItem(product("硬盘", "HD-4T", "699"));
        ASSERT_EQ(cancel.shown().size(), 1);
    }
    {
        // The first button replaces the item and leaves the other line in place: 499 + 459 =
        // 958.00.
        MessageRecorder replace(true, 0);
        list().AddItem(product("硬盘", "HD-2T", "499"));
        ASSERT_EQ(replace.shown().size(), 1);
    }
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("958.00"); })) << total().toStdString();
    EXPECT_EQ(list().Contents().items[0].model, QStringLiteral("HD-2T"));
    EXPECT_EQ(list().Contents().others.size(), 1);
    // Without the quote the question is the plain one.
    quote().setChecked(false);
    {
        // With the quote off the question is a plain yes or no; answered no, nothing is replaced.
        MessageRecorder no(false);
        list().AddItem(product("硬盘", "HD-8T", "999"));
        EXPECT_EQ(no.texts(), QStringList{"硬盘已存在于配置单中，是否要替换？"});
    }
}

TEST_F(QuoteList, TheShopHeadsItsQuoteAndTheWarningsPrintWhenAskedFor) {
    checkCpuSockets();
    quote().setChecked(true);
    list().AddItem(product("处理器", "XR5-2110", "1299", {{"接口类型", "LGA 1166"}}));
    list().AddItem(product("主板", "XC-960", "599", {{"CPU插槽", "LGA 1288"}}));
    // The runner fills the shop dialog's fields and accepts; the name comes with spaces and markup
    // around it.
    setModalRunner([](QDialog& dialog) {
        control<QLineEdit>(dialog, "edt_ShopName")->setText(QStringLiteral(" 宏图电脑 <i> "));
        control<QLineEdit>(dialog, "edt_ShopAddress")->setText(QStringLiteral("中关村大街 1 号"));
        control<QLineEdit>(dialog, "edt_ShopTelephone")->setText(QStringLiteral("010-12345678"));
        return int(QDialog::Accepted);
    });
    button("btn_ShopInfo").click();
    setModalRunner(nullptr);
    // The name is trimmed and shown as text with its markup, followed by the address and the
    // telephone with their labels.
    ASSERT_TRUE(waitFor([] {
        return pagesync::evaluate(view(), QStringLiteral(
                                              "var s = document.getElementById('shop');"
                                              "return s === null ? '' : s.textContent;"))
                   .toString() == QStringLiteral("宏图电脑 <i>地址：中关村大街 1 号　电话：010-12345678");
    }));
    // PARVEX_QUOTE_SCREENSHOT=file.png: the window as the user sees it, to look at.
    pictureIfAsked("PARVEX_QUOTE_SCREENSHOT");
    // The shop info is stored in the user's native settings, which the suite puts in its temporary
    // home.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("parvex"),
                       QStringLiteral("2010Parvex"));
    EXPECT_EQ(settings.value(QStringLiteral("Shop/telephone")).toString(), QStringLiteral("010-12345678"));

    TempDir out;
    QStringList pages = printed(out.file(QStringLiteral("shop.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("宏图电脑 <i>"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("010-12345678"))) << pages[0].toStdString();
    // With a shop set, the printout leaves out the program's own website line and credit.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("官方网址"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Parvex2010"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("不一致")));

    // The warnings print only while chk_PrintWarnings is checked; it is unchecked again so later
    // tests print without them.
    control<QCheckBox>(list(), "chk_PrintWarnings")->setChecked(true);
    pages = printed(out.file(QStringLiteral("warnings.pdf")));
    control<QCheckBox>(list(), "chk_PrintWarnings")->setChecked(false);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致")))
        << pages[0].toStdString();
    EXPECT_EQ(control<QCheckBox>(list(), "chk_PrintWarnings")->text(), QStringLiteral("打印兼容提示"));
    EXPECT_EQ(button("btn_ShopInfo").text(), QStringLiteral("店铺信息…"));

    // The plain list keeps the program's own line and footer.
    quote().setChecked(false);
    ASSERT_TRUE(waitFor([] {
        return pagesync::documentMarkup(view()).contains(QStringLiteral("本配置单由"));
    }));
    // The shop stays out of the plain list.
    EXPECT_FALSE(pagesync::documentMarkup(view()).contains(QStringLiteral("宏图电脑")));
    // Clearing all three fields and accepting removes the stored shop info, so readShopInfo gives
    // the default.
    setModalRunner([](QDialog& dialog) {
        for (const char* name : {"edt_ShopName", "edt_ShopAddress", "edt_ShopTelephone"}) {
            control<QLineEdit>(dialog, name)->clear();
        }
        return int(QDialog::Accepted);
    });
    button("btn_ShopInfo").click();
    setModalRunner(nullptr);
    EXPECT_EQ(readShopInfo(), ShopInfo{});
}

TEST_F(QuoteList, AQuoteNotSavedIsGivenUpOnlyWhenTheUserAgrees) {
    // Asked only with the quote on and changes not saved.
    const QString question = QStringLiteral("报价有尚未保存的更改，确定要放弃这些更改吗？");
    quote().setChecked(true);
    list().AddItem(product("显卡", "GT-9000", "899"));
    {
        // Answering no keeps the quote: nothing is cleared.
        MessageRecorder keep(false);
        button("btn_ClearList").click();
        EXPECT_EQ(keep.texts(), QStringList{question});
    }
    EXPECT_EQ(list().Contents().items.size(), 1);
    {
        MessageRecorder giveUp(true);
        button("btn_ClearList").click();
        EXPECT_EQ(giveUp.texts(), QStringList{question});
    }
    EXPECT_TRUE(list().Contents().items.isEmpty());

    // Saved: nothing to lose.
    TempDir dir;
    const QString file = dir.file(QStringLiteral("报价.pvxlist"));
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) { return file; });
    list().files().setOpenFileDialog([&](QWidget*, const QString&) { return file; });
    list().AddItem(product("显卡", "GT-9000", "899"));
    edit(QStringLiteral("input[name=qty]"), 0, QStringLiteral("2"));
    ASSERT_TRUE(waitFor([] { return list().Contents().items[0].quantity == 2; }));
    button("btn_Save").click();
    // A save leaves nothing unsaved, so mayDiscardQuote agrees without asking anything.
    EXPECT_TRUE(list().mayDiscardQuote());
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
    // ... but changed again after the save, and opened: asked once, as before any list is
    // replaced.
    edit(QStringLiteral("input[name=qty]"), 0, QStringLiteral("3"));
    ASSERT_TRUE(waitFor([] { return list().Contents().items[0].quantity == 3; }));
    {
        MessageRecorder giveUp(true);
        // Only the open's own replace question is asked, not the quote question as well; answered
        // yes, the saved quantity 2 comes back.
        button("btn_Open").click();
        EXPECT_EQ(giveUp.texts(), QStringList{"打开的配置单将替换当前配置单中的 1 项，是否继续？"});
    }
    EXPECT_EQ(list().Contents().items[0].quantity, 2);
    {
        // Right after opening nothing is unsaved, so clearing asks nothing.
        MessageRecorder none(false);
        EXPECT_TRUE(list().mayDiscardQuote());
        button("btn_ClearList").click();
        EXPECT_TRUE(none.texts().isEmpty());
    }
    EXPECT_TRUE(list().Contents().items.isEmpty());
    // No item, but the quote's lines changed: 打开 asks too.
    edit(QStringLiteral("#customer"), 0, QStringLiteral("王先生"));
    ASSERT_TRUE(waitFor([] { return list().Contents().customer == QStringLiteral("王先生"); }));
    {
        MessageRecorder keep(false);
        // Answering no keeps the customer line as it was typed.
        button("btn_Open").click();
        EXPECT_EQ(keep.texts(), QStringList{question});
    }
    EXPECT_EQ(list().Contents().customer, QStringLiteral("王先生"));
    list().ResetList();
    // Without the quote nothing is asked, as before.
    quote().setChecked(false);
    list().AddItem(product("显卡", "GT-9000", "899"));
    {
        // With the quote off, clearing asks nothing at all.
        MessageRecorder none(false);
        button("btn_ClearList").click();
        EXPECT_TRUE(none.texts().isEmpty());
    }
    EXPECT_TRUE(list().Contents().items.isEmpty());
}

TEST_F(QuoteList, WarningsFollowTheListAlsoWithoutTheQuote) {
    checkCpuSockets();
    list().AddItem(product("处理器", "XR5-2110", "1299", {{"接口类型", "LGA 1166"}}));
    list().AddItem(product("主板", "XC-960", "", {{"CPU插槽", "LGA 1288"}}));
    // The warning shows on the plain list too.
    ASSERT_TRUE(waitFor([] { return warningLines().size() == 1; }));
    {
        MessageRecorder yes(true);
        list().AddItem(product("主板", "XC-880", "", {{"CPU插槽", "LGA 1166"}}));
    }
    // The new board has the processor's socket, so the warning goes from the page and from
    // compatWarningLines.
    ASSERT_TRUE(waitFor([] { return warningLines().isEmpty(); }));
    EXPECT_EQ(list().compatWarningLines(), QStringList{});
}

TEST_F(QuoteList, ARendererThatDiesLosesNoneOfTheQuote) {
    quote().setChecked(true);
    list().AddItem(product("内存", "DR-100", "299"));
    edit(QStringLiteral("input[name=qty]"), 0, QStringLiteral("2"));
    edit(QStringLiteral("#note"), 0, QStringLiteral("三年保修"));
    ASSERT_TRUE(waitFor([] { return list().Contents().note == QStringLiteral("三年保修"); }));
    // With the renderer killed, the rebuilt page must show the note and the quantity from
    // Contents() again.
    ASSERT_TRUE(killRenderer(view()));
    ASSERT_TRUE(waitFor([] {
        return pagesync::evaluate(view(), QStringLiteral("var n = document.getElementById('note');"
                                                         "return n === null ? '' : n.value;"))
                   .toString() == QStringLiteral("三年保修");
    }));
    // 2 × 299 = 598.00 in the rebuilt page.
    EXPECT_EQ(quoteRows(),
              (QList<QStringList>{{"内存", "DR-100", "2", "299", "598.00"}, {"合计", "598.00"}}));
}

// --- saved lists ---------------------------------------------------------------------

TEST_F(QuoteList, SavedAndOpenedAgainByteForByte) {
    quote().setChecked(true);
    list().AddItem(product("处理器", "XR5-2110", "1299"));
    list().AddItem(product("内存", "DR-100", ""));
    edit(QStringLiteral("input[name=qty]"), 1, QStringLiteral("2"));
    edit(QStringLiteral("#customer"), 0, QStringLiteral("宏达公司"));
    ASSERT_TRUE(waitFor([] { return list().Contents().customer == QStringLiteral("宏达公司"); }));
    TempDir out;
    QString suggested;
    // The dialog receives the suggested name and gives back a path without a suffix.
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString& name) {
        suggested = name;
        return out.file(QStringLiteral("first")); // the suffix is added
    });
    button("btn_Save").click();
    EXPECT_EQ(suggested, QStringLiteral("配置单.pvxlist"));
    const QByteArray saved = readAll(out.file(QStringLiteral("first.pvxlist")));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved.contains("\"quantity\": 2"));

    const ListContents before = list().Contents();
    // After the save nothing is unsaved, so clearing asks nothing.
    button("btn_ClearList").click();
    list().files().setOpenFileDialog(
        [&](QWidget*, const QString&) { return out.file(QStringLiteral("first.pvxlist")); });
    button("btn_Open").click();
    EXPECT_EQ(list().Contents().items.size(), 2);
    EXPECT_EQ(list().Contents().customer, QStringLiteral("宏达公司"));
    // The date comes from the file, not from today.
    EXPECT_EQ(list().Contents().date, before.date);
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("1,299.00（另有 1 项未定价）"); }));
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) {
        return out.file(QStringLiteral("second.pvxlist"));
    });
    button("btn_Save").click();
    // Saving what was opened gives the same bytes again.
    EXPECT_EQ(readAll(out.file(QStringLiteral("second.pvxlist"))), saved);
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();

    // Over a list that is not empty: asked first; No keeps the list.
    {
        MessageRecorder no(false);
        // One item is left, so the question counts 1.
        list().DeleteItem(QStringLiteral("内存"));
        button("btn_Open").click();
        ASSERT_EQ(no.shown().size(), 1);
        EXPECT_EQ(no.shown()[0].text,
                  QStringLiteral("打开的配置单将替换当前配置单中的 1 项，是否继续？"));
        EXPECT_EQ(list().Contents().items.size(), 1);
    }
}

// The open dialog (Qt's own, not the test's seam) starts in the folder of the last save.
TEST_F(QuoteList, TheOpenDialogStartsWhereAListWasSavedLast) {
    list().AddItem(product("处理器", "XR5-2110", "1299"));
    TempDir out;
    ASSERT_TRUE(QDir().mkpath(out.file(QStringLiteral("报价单"))));
    const QString saved = out.file(QStringLiteral("报价单/a.pvxlist"));
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) { return saved; });
    button("btn_Save").click();
    ASSERT_FALSE(readAll(saved).isEmpty());
    list().files().setOpenFileDialog(nullptr);
    QString startedIn;
    // The real dialog is modal, so a zero-time timer, run inside its event loop, waits for it,
    // reads its folder and rejects it.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitFor([] {
            return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
        }));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    button("btn_Open").click();
    EXPECT_EQ(startedIn, QFileInfo(saved).absolutePath());
    // Rejecting the open changes nothing.
    EXPECT_EQ(list().Contents().items.size(), 1);
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(QuoteList, FilesThatCannotBeOpenedLeaveTheListAsItWas) {
    TempDir dir;
    // A whole list file; the cases below damage it in different ways.
    const QByteArray good =
        QByteArray(R"({"customer": "", "date": "2026/1/2", "format": "parvex-list",
        "items": [{"kind": "处理器", "model": "XR5-2110", "price": "1", "productId": 3, "quantity": 1}],
        "note": "", "version": 1})");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // "truncated" drops the last 20 bytes, "newer" states version 9, and "foreign" starts like a
    // zip archive.
    const Case cases[] = {
        {"damaged", QByteArray("{\"format\": \"parvex-list\", \"items\": [ }"), "配置单文件已损坏"},
        {"truncated", good.left(good.size() - 20), "文件不完整"},
        {"newer", QByteArray(good).replace("\"version\": 1", "\"version\": 9"), "较新版本"},
        {"foreign", QByteArray("PK\x03\x04 a zip file"), "配置单文件已损坏"},
    };
    list().AddItem(product("内存", "DR-100", "299"));
    for (const Case& c : cases) {
        const QString file = dir.file(QString::fromUtf8(c.name) + QStringLiteral(".pvxlist"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        list().files().setOpenFileDialog([&](QWidget*, const QString&) { return file; });
        // One message only: the file is rejected before the replace question about the one item
        // would be asked.
        MessageRecorder yes(true);
        button("btn_Open").click();
        ASSERT_EQ(yes.shown().size(), 1) << c.name;
        EXPECT_TRUE(yes.shown()[0].text.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << yes.shown()[0].text.toStdString();
        EXPECT_EQ(list().Items(), (QList<QPair<QString, QString>>{{"内存", "DR-100"}})) << c.name;
    }
}

// Products the data lacks, and products of kinds it lacks, are kept and marked.
TEST_F(QuoteList, ProductsTheDataLacksAreKeptAndMarked) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("old.pvxlist"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"customer": "", "date": "2026/1/2", "format": "parvex-list", "items": [
        {"kind": "处理器", "model": "XR5-2110", "price": "1299", "productId": 3, "quantity": 1},
        {"kind": "主板", "model": "老型号", "price": "", "productId": 99, "quantity": 1},
        {"kind": "飞行器", "model": "F-1", "price": "9", "productId": 1, "quantity": 2}],
        "note": "", "version": 1})");
    out.close();
    // Every kind but 飞行器 and every product but 老型号 is found; a found product comes back with 接口类型
    // set, which the open copies into the item.
    list().files().setProductLookup([](const ListItem& item) {
        LookedUp found;
        found.kindKnown = item.kind != QStringLiteral("飞行器");
        if (found.kindKnown && item.model != QStringLiteral("老型号")) {
            found.product = item;
            found.product->values.insert(QStringLiteral("接口类型"), QStringLiteral("LGA 1166"));
        }
        return found;
    });
    list().files().setOpenFileDialog([&](QWidget*, const QString&) { return file; });
    button("btn_Open").click();
    ASSERT_EQ(messages_.shown().size(), 1);
    // One message lists each product not found, with a kind the data lacks marked as such.
    EXPECT_EQ(
        messages_.shown()[0].text,
        QStringLiteral(
            "当前数据中找不到以下产品，已保留在配置单中并标记为“数据中无此产品”：\n主板 老型号\n"
            "飞行器 F-1（数据中无此种类）"));
    ASSERT_EQ(list().Contents().items.size(), 3);
    EXPECT_FALSE(list().Contents().items[0].missing);
    EXPECT_EQ(list().Contents().items[0].values.value(QStringLiteral("接口类型")),
              QStringLiteral("LGA 1166"));
    EXPECT_TRUE(list().Contents().items[1].missing);
    EXPECT_FALSE(list().Contents().items[1].kindMissing);
    EXPECT_TRUE(list().Contents().items[2].kindMissing);
    // The file's quantity and date are kept as they were.
    EXPECT_EQ(list().Contents().items[2].quantity, 2);
    EXPECT_EQ(list().Contents().date, QStringLiteral("2026/1/2"));
    // Each model cell shows its mark before the delete link.
    const QStringList marked = {QStringLiteral("老型号（数据中无此产品）[删除]"),
                                QStringLiteral("F-1（数据中无此种类）[删除]")};
    ASSERT_TRUE(waitFor([&] {
        return pagesync::evaluate(
                   view(),
                   QStringLiteral("var t = document.getElementById('list');"
                                  "return t.rows.length === 3 ? [t.rows[1].cells[1].textContent,"
                                  "  t.rows[2].cells[1].textContent] : [];"))
                   .toStringList() == marked;
    }));
}

TEST_F(QuoteList, AFailedSaveLeavesTheOldFileWhole) {
    TempDir dir;
    list().AddItem(product("处理器", "XR5-2110", "1299"));
    // A folder that cannot be written: its place is taken by a file.
    const QString blocked = dir.file(QStringLiteral("a file"));
    QFile block(blocked);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) {
        // A path that runs through a regular file cannot be written; the message names the list
        // file.
        return blocked + QStringLiteral("/list.pvxlist");
    });
    button("btn_Save").click();
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral("list.pvxlist")))
        << messages_.shown()[0].text.toStdString();

    // The disk fills while the list is written (a file size limit, which binds root too):
    // the old file stays as it was, and no temporary file is left.
    const QString target = dir.file(QStringLiteral("kept.pvxlist"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old list");
    old.close();
    // Forty more items make the list larger than the 200-byte limit set below.
    for (int i = 0; i < 40; ++i) {
        list().AddItem(QStringLiteral("种类%1").arg(i), QStringLiteral("型号%1").arg(i));
    }
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) { return target; });
    {
        // FileSizeLimit is scoped, so only this save is held to 200 bytes.
        FileSizeLimit small(200);
        button("btn_Save").click();
    }
    // The count includes the message before, so this save adds exactly one.
    ASSERT_EQ(messages_.shown().size(), 2) << readAll(target).size();
    EXPECT_EQ(readAll(target), QByteArray("old list"));
    // Two files in the folder means the save left no file of its own beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // "a file", kept.pvxlist
}

} // namespace
