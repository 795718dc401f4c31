// Price lists brought in as the shop's prices: files as shops save them (UTF-8 with and
// without BOM, GBK, XLSX; blank lines, quoted fields with commas and line ends, prices
// written in many ways), read by the catalogue import's reader in a process of its own and
// matched against the data; and the dialog "价格表…", which keeps them only on "导入".
#include "configlist/DispositionList_Unit.h"
#include "configlist/PriceListDialog.h"
#include "configlist/PriceTableReader.h"
#include "listcore/PriceList.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/text/GbkCodec.h"
#include "platform/xlsx/XlsxWriter.h"
#include "tests/configlist/ListWindowFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Brings a shop's price list into the shop prices. PriceTableReader reads a CSV or XLSX file
// through the import tool in a process of its own and signals either a table or a message;
// listedModels names the models in the chosen model column, held gives the data's products of
// those models, and matchPriceList sorts every row into matched prices, unknown models, models of
// several kinds and prices it cannot read. The window tests drive the same path through the list
// window's "价格表…" dialog, with the file choice and the modal loop set by the test. kToday is the
// date each matched price is kept with.
const QDate kToday(2026, 12, 13);

// The data's products of the listed models: one model in two kinds, a model holding a
// comma, another a line end.
QHash<QString, QList<ProductOfModel>> held(const QSet<QString>& models) {
    // The stored "DR-100 " ends in a space while the files write "DR-100", so matching must ignore
    // the spaces around a model; M-300 exists in two kinds, so without a kind column it cannot be
    // matched to one product. Models outside this table are left out of the answer, and
    // matchPriceList reports them as unknown.
    const QHash<QString, QList<ProductOfModel>> data = {
        {"XR5-2110", {{"处理器", "XR5-2110", 11}}},
        {"DR-100", {{"内存", "DR-100 ", 21}}},
        {"M-300", {{"机箱", "M-300", 31}, {"电源", "M-300", 41}}},
        {"GT 9000, 黑", {{"显卡", "GT 9000, 黑", 51}}},
        {"多行\n型号", {{"显卡", "多行\n型号", 52}}},
    };
    QHash<QString, QList<ProductOfModel>> out;
    for (const QString& model : models) {
        if (data.contains(model)) {
            out.insert(model, data.value(model));
        }
    }
    return out;
}

// A matched price as matchPriceList gives it. Fen counts hundredths, so "1,299.00" is 129900, and
// the date is the kToday passed to the matcher.
ShopPrices::Price kept(const char* kind, const char* model, Fen fen, qint64 id) {
    return {QString::fromUtf8(kind), QString::fromUtf8(model), fen, id, kToday};
}

// Reads `file` with the real reader; the table, or the reader's message in `error`.
PriceTable readTable(const QString& file, QString* error) {
    // The reader runs PARVEX_IMPORT_PATH as a program of its own; each signal's lambda stores the
    // table or the message and ends the wait. If neither signal comes within 30 s the expectation
    // fails and an empty table is returned. error must point to a string.
    PriceTableReader reader(nullptr, QStringLiteral(PARVEX_IMPORT_PATH));
    PriceTable table;
    bool done = false;
    QObject::connect(&reader, &PriceTableReader::tableRead, [&](const PriceTable& read) {
        table = read;
        done = true;
    });
    QObject::connect(&reader, &PriceTableReader::failed, [&](const QString& why) {
        *error = why;
        done = true;
    });
    reader.read(file);
    EXPECT_TRUE(waitFor([&] { return done; }, 30000)) << file.toStdString();
    return table;
}

// Cells are given by zero-based (row, column), while messages name them as a spreadsheet does, so
// (2, 1) is B3 and row index 3 is row 4; row index 4 is left empty.
QString workbook(const TempDir& dir) {
    const QString file = dir.file(QStringLiteral("报价.xlsx"));
    XlsxWriter book(file);
    book.addSheet(QStringLiteral("价格"));
    book.text(0, 0, QStringLiteral("型号"));
    book.text(0, 1, QStringLiteral("单价"));
    book.text(1, 0, QStringLiteral("XR5-2110"));
    book.number(1, 1, 1299.5);
    // The leading space and the text "面议" make this row unpriced at B3, while the later DR-100 row
    // still matches.
    book.text(2, 0, QStringLiteral(" DR-100"));
    book.text(2, 1, QStringLiteral("面议"));
    book.text(3, 0, QStringLiteral("M-300"));
    // The formula's cached value 10 is a price, but M-300 has two kinds, so the row is ambiguous.
    book.formula(3, 1, QStringLiteral("=5*2"), 10, XlsxWriter::Style::Plain);
    book.text(5, 0, QStringLiteral("DR-100"));
    // The cached number 0.30000000000000004 ends up as 30 fen in the expected results, while
    // parseListedPrice rejects the same digits written as text.
    book.formula(5, 1, QStringLiteral("=0.1+0.2"), 0.30000000000000004, XlsxWriter::Style::Plain);
    book.save();
    return file;
}

// columns gives, by zero-based column, the model, the price and the kind column, with -1 when
// there is no kind column, as the header rows of the cases show.
struct FileCase {
    const char* name;
    const char* file;
    QByteArray bytes; // none: the workbook
    PriceColumns columns;
    QList<ShopPrices::Price> matched;
    QStringList unknown;
    QStringList ambiguous;
    QStringList unpriced;
};

TEST(PriceList, FilesAsShopsSaveThem) {
    // The UTF-8 byte order mark a file may start with.
    const QByteArray bom("\xEF\xBB\xBF");
    const FileCase cases[] = {
        {"UTF-8: blank lines, grouped and marked prices, a quoted comma, a model twice",
         "价格.csv",
         QStringLiteral("型号,单价\r\n"
                        "XR5-2110,\"1,299.00\"\r\n"
                        "\r\n"
                        "DR-100,￥299\r\n"
                        "M-300,199\r\n"
                        "未知-1,99\r\n"
                        "\"GT 9000, 黑\",面议\r\n"
                        "  XR5-2110 ,1300元\r\n")
             .toUtf8(),
         {0, 1, -1},
         {kept("处理器", "XR5-2110", 130000, 11), kept("内存", "DR-100 ", 29900, 21)},
         {"价格.csv 第 6 行：未知-1"},
         {"价格.csv 第 5 行：M-300（机箱、电源）"},
         {"价格.csv 第 7 行第 2 列：GT 9000, 黑 “面议”"}},
        {"UTF-8 with BOM: a kind column, a quoted line end",
         "kinds.csv",
         bom + QStringLiteral("种类,型号,价格\n"
                              "机箱,M-300,\"1,299.5\"\n"
                              "电源,M-300,¥88元\n"
                              "显卡,\"多行\n型号\",2199\n"
                              "内存,XR5-2110,5\n"
                              "显卡,GT 9000, 黑,1\n")
                   .toUtf8(),
         {1, 2, 0},
         {kept("机箱", "M-300", 129950, 31), kept("电源", "M-300", 8800, 41),
          kept("显卡", "多行\n型号", 219900, 52)},
         {"kinds.csv 第 6 行：内存 XR5-2110", "kinds.csv 第 7 行：显卡 GT 9000"},
         {},
         {}},
        {"GBK, as Excel saves CSV in China", "gbk.csv",
         gbk::encode(QStringLiteral("名称,型号,含税价\r\n内存条,DR-100, 1299 \r\n")), {1, 2, -1},
         {kept("内存", "DR-100 ", 129900, 21)}, {}, {}, {}},
        {"XLSX: numbers, a text price, formulas by their values", "报价.xlsx", {}, {0, 1, -1},
         {kept("处理器", "XR5-2110", 129950, 11), kept("内存", "DR-100 ", 30, 21)},
         {},
         {"报价.xlsx 工作表“价格” 第 4 行：M-300（机箱、电源）"},
         {"报价.xlsx 工作表“价格” 单元格 B3：DR-100 “面议”"}},
    };
    // Each case gets its own folder; a null bytes field means the workbook is written instead.
    for (const FileCase& c : cases) {
        TempDir dir;
        const QString file = c.bytes.isNull() ? workbook(dir)
                                              : dir.write(QString::fromUtf8(c.file), c.bytes);
        QString error;
        const PriceTable table = readTable(file, &error);
        ASSERT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
        const PriceListMatch match =
            matchPriceList(table, c.columns, held(listedModels(table, c.columns.model)), kToday);
        EXPECT_EQ(match.matched, c.matched) << c.name;
        EXPECT_EQ(match.unknown, c.unknown) << c.name << "\n" << match.unknown.join('\n').toStdString();
        EXPECT_EQ(match.ambiguous, c.ambiguous) << c.name;
        EXPECT_EQ(match.unpriced, c.unpriced) << c.name << "\n" << match.unpriced.join('\n').toStdString();
    }
}

TEST(PriceList, PricesAsListsWriteThem) {
    // Accepted: grouping commas, ￥ or ¥ with or without a space, a trailing 元, an RMB prefix,
    // surrounding spaces and zeros after the second decimal. Rejected: a third significant decimal
    // (1.999, and 0.30000000000000004 as text), a minus sign, an exponent, a currency mark alone,
    // words, text before the number and the empty text.
    const std::pair<const char*, std::optional<Fen>> cases[] = {
        {"1,299.00", 129900}, {"￥1299", 129900},    {"¥ 1,299.5", 129950}, {"1299元", 129900},
        {" 88 ", 8800},       {"RMB199", 19900},     {"1299.5000000000", 129950},
        {"0.30000000000000004", std::nullopt},       {"面议", std::nullopt},
        {"", std::nullopt},   {"-5", std::nullopt},  {"1.999", std::nullopt},
        {"1e3", std::nullopt}, {"￥", std::nullopt}, {"约1299", std::nullopt},
    };
    for (const auto& [text, fen] : cases) {
        EXPECT_EQ(parseListedPrice(QString::fromUtf8(text)), fen) << text;
    }
}

TEST(PriceList, AFileThatCannotBeReadSaysWhere) {
    TempDir dir;
    // Each message names the file and the line: an unclosed quote at the line where it opened, and
    // a byte that is neither UTF-8 nor GBK by its value.
    const std::pair<QByteArray, const char*> cases[] = {
        {"型号,单价\nXR5-2110,\"1299\n", "open.csv 第 2 行：引号没有结束"},
        {QByteArray("型号,单价\nXR5-2110,\xFF\xFF\n"), "open.csv 第 2 行：既不是 UTF-8 也不是 GBK 文本（字节 0xFF）"},
    };
    for (const auto& [bytes, message] : cases) {
        QString error;
        readTable(dir.write(QStringLiteral("open.csv"), bytes), &error);
        EXPECT_EQ(error, QString::fromUtf8(message));
    }
    QString error;
    // A ".xlsx" that is no zip archive gives the reader's own message after the file name and a
    // full-width colon.
    readTable(dir.write(QStringLiteral("broken.xlsx"), "PK no zip"), &error);
    EXPECT_TRUE(error.startsWith(QStringLiteral("broken.xlsx："))) << error.toStdString();
}

class PriceListWindow : public ListWindowTest {
protected:
    // The window is shared by the suite, so each test points it at held and the import tool and
    // turns the quote on.
    void SetUp() override {
        list().setModelLookup(held);
        list().setPriceListTool(QStringLiteral(PARVEX_IMPORT_PATH));
        control<QCheckBox>(list(), "chk_Quote")->setChecked(true);
    }
    // Clears the modal runner and the file dialog and turns the quote off, so a later test of the
    // suite meets neither.
    void TearDown() override {
        setModalRunner(nullptr);
        list().files().setPriceListFileDialog(nullptr);
        control<QCheckBox>(list(), "chk_Quote")->setChecked(false);
    }
    // "价格表…" on `file`; `act` does what the user does in the dialog once it has read
    // the file (or failed to), and gives its result.
    static void importPriceList(const QString& file, const std::function<int(QDialog&)>& act) {
        // The file dialog gives file without showing anything. The modal runner takes the place of
        // the dialog's own loop: it waits up to 30 s for lbl_Result to be filled, as it is once
        // reading ends either way, and gives act's result as the dialog's. The runner stays set
        // until TearDown.
        list().files().setPriceListFileDialog([file](QWidget*, const QString&) { return file; });
        setModalRunner([act](QDialog& dialog) {
            auto* result = dialog.findChild<QLabel*>(QStringLiteral("lbl_Result"));
            EXPECT_TRUE(waitFor([&] { return !result->text().isEmpty(); }, 30000));
            return act(dialog);
        });
        button("btn_PriceList").click();
    }
};

TEST_F(PriceListWindow, KeepsThePricesOnlyOnImport) {
    EXPECT_EQ(button("btn_PriceList").text(), QStringLiteral("价格表…"));
    EXPECT_FALSE(button("btn_PriceList").isHidden());
    TempDir dir;
    // The headers 品名, 型号 and 报价 are picked by name: 型号 as the model, 报价 as the price, and no kind
    // column. ",,"is a row of its own, so the preview has three rows.
    const QString file = dir.write(QStringLiteral("供应商.csv"),
                                   QStringLiteral("品名,型号,报价\nCPU,XR5-2110,\"1,099\"\n"
                                                  "机箱,M-300,99\n,,\n")
                                       .toUtf8());
    // The store in the user's folder, which the import writes to.
    ShopPrices store(ShopPrices::userFolder());
    QString shown;
    importPriceList(file, [&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>(QStringLiteral("lbl_Result"))->text();
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cmb_Model"))->currentText(),
                  QStringLiteral("型号"));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cmb_Price"))->currentText(),
                  QStringLiteral("报价"));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cmb_Kind"))->currentText(),
                  QStringLiteral("（无）"));
        auto* preview = dialog.findChild<QTableWidget*>(QStringLiteral("tbl_Preview"));
        EXPECT_EQ(preview->rowCount(), 3);
        EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("1,099"));
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("txt_Details"))->toPlainText(),
                  QStringLiteral("多个种类都有的型号（请选择种类列）：\n供应商.csv 第 3 行：M-300（机箱、电源）\n\n"));
        // Cancelling keeps nothing, although one row could be imported.
        return int(QDialog::Rejected); // 取消
    });
    // Only XR5-2110 can be imported; M-300 is of two kinds, and no kind column is chosen.
    EXPECT_EQ(shown, QStringLiteral("可导入 1 项；数据中没有的型号 0 项；多个种类都有的型号 1 项；价格无法识别 0 项。"));
    EXPECT_TRUE(store.all().isEmpty());

    importPriceList(file, [&](QDialog& dialog) {
        // "导入" closes the dialog, its result becomes the runner's, and the one price is kept:
        // "1,099" is 109900.
        dialog.findChild<QPushButton*>(QStringLiteral("btn_Import"))->click();
        return dialog.result();
    });
    ASSERT_EQ(store.all().size(), 1);
    EXPECT_EQ(store.find(QStringLiteral("处理器"), QStringLiteral("XR5-2110"))->fen, 109900);

    // A file that cannot be read: told in the dialog, nothing to import.
    const QString broken = dir.write(QStringLiteral("坏.csv"), "型号,单价\n\"XR5-2110,1\n");
    // The reader's message takes the place of the counts and importing stays off, so the price
    // kept before is untouched.
    importPriceList(broken, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbl_Result"))->text(),
                  QStringLiteral("坏.csv 第 2 行：引号没有结束"));
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("btn_Import"))->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(store.all().size(), 1);
}

} // namespace
