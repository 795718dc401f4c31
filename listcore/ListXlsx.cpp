/*
 * Writes a configuration list into an XLSX workbook through XlsxWriter. writeListXlsx opens one
 * sheet, fills it with writeQuote or writePlainList, adds a warnings sheet when there are
 * warnings, and saves last. Both fillers begin with writeHead, which returns the row the captions
 * go on. In the quote, every amount is a formula over its own row's quantity and price cells,
 * stored with a value worked out in fen. The total row sums the amount column and counts the cells
 * reading 未定价, so the sheet reckons again after an edit.
 */
#include "listcore/ListXlsx.h"

#include "listcore/Money.h"
#include "platform/xlsx/CellNames.h"
#include "platform/xlsx/XlsxWriter.h"

namespace {

using Style = XlsxWriter::Style;

// Columns of the quote's table.
enum Column { Kind, Model, Quantity, Price, Amount, Beside };

// What an unpriced row's amount formula yields. The count beside the total looks for this same
// text, so the two must stay equal.
const QString kUnpriced = QStringLiteral("未定价");

// Used only for a cell's value: amounts are multiplied in fen first, so 129950 fen becomes 1299.5.
double yuan(Fen fen) {
    return double(fen) / 100.0;
}

// The heading and the lines above the table; returns the row the table starts at.
int writeHead(XlsxWriter& book, const ListContents& list, bool asQuote, int lastColumn) {
    book.merged(0, 0, lastColumn, QStringLiteral("我的配置单"), Style::Heading);
    int row = 1;
    if (asQuote) {
        book.text(row, 0, QStringLiteral("客户"));
        book.text(row++, 1, list.customer);
        book.text(row, 0, QStringLiteral("备注"));
        book.text(row++, 1, list.note);
    }
    book.text(row, 0, QStringLiteral("制单日期"));
    book.text(row++, 1, list.date);
    // One blank row stands before the table. A quote's head fills rows 1 to 3, so its captions go
    // on row 5; a plain list's date is on row 1, so its captions go on row 3.
    return row + 1;
}

void writeCaptions(XlsxWriter& book, int row, const QStringList& captions) {
    for (int column = 0; column < captions.size(); ++column) {
        book.text(row, column, captions[column], Style::Caption);
    }
}

// A row of the table: an item, or an other line; `price` what its typed price is worth.
void writeQuoteRow(XlsxWriter& book, int row, const QString& kind, const QString& model,
                   int quantity, const QString& typedPrice, std::optional<Fen> price) {
    book.text(row, Kind, kind, Style::Cell);
    book.text(row, Model, model, Style::Cell);
    book.number(row, Quantity, quantity, Style::Cell);
    const QString product = xlsxnames::cellName(Quantity, row) + QLatin1Char('*') + xlsxnames::cellName(Price, row);
    if (price) {
        book.number(row, Price, yuan(*price), Style::Money);
        // The stored value is reckoned in fen: 1999 fen × 3 = 5997 fen, shown as 59.97 until the
        // spreadsheet recalculates.
        book.formula(row, Amount, QLatin1Char('=') + product, yuan(*price * quantity),
                     Style::Money);
    } else {
        // The price is kept as typed. The IF yields the product once a number is entered in the
        // price cell, and 未定价 until then.
        book.text(row, Price, typedPrice, Style::Cell);
        book.formula(row, Amount,
                     QStringLiteral("=IF(ISNUMBER(%1),%2,\"%3\")")
                         .arg(xlsxnames::cellName(Price, row), product, kUnpriced),
                     kUnpriced, Style::Money);
    }
}

void writeQuote(XlsxWriter& book, const ListContents& list) {
    int row = writeHead(book, list, true, Amount);
    writeCaptions(book, row++, {QStringLiteral("种类"), QStringLiteral("型号"),
                                QStringLiteral("数量"), QStringLiteral("单价(元)"),
                                QStringLiteral("金额(元)")});
    const int first = row;
    for (const ListItem& item : list.items) {
        writeQuoteRow(book, row++, item.kind, item.model, item.quantity, item.price,
                      parsePrice(item.price));
    }
    // Other lines follow the items and are read by parseSignedPrice, so a discount gives a
    // negative amount.
    for (const OtherLine& line : list.others) {
        writeQuoteRow(book, row++, otherLineKind(line), line.text, line.quantity, line.price,
                      parseSignedPrice(line.price));
    }
    const QuoteTotal total = quoteTotal(list);
    book.text(row, Kind, QStringLiteral("合计"), Style::Caption);
    // Empty bordered cells, so that the total row's grid runs across to the amount.
    for (int column = Model; column < Amount; ++column) {
        book.text(row, column, QString(), Style::Cell);
    }
    // With no rows, the SUM range would end above its start, so the total is a plain 0 and nothing
    // is written beside it.
    if (row == first) {
        book.number(row, Amount, 0, Style::Total);
        return;
    }
    const QString amounts = xlsxnames::cellName(Amount, first) + QLatin1Char(':') + xlsxnames::cellName(Amount, row - 1);
    book.formula(row, Amount, QStringLiteral("=SUM(%1)").arg(amounts), yuan(total.sum),
                 Style::Total);
    const QString count = QStringLiteral("COUNTIF(%1,\"%2\")").arg(amounts, kUnpriced);
    // Shows 另有 N 项未定价 when the count is positive, else nothing. The stored text comes from
    // quoteTotal, which parses the prices as the rows did.
    book.formula(row, Beside,
                 QStringLiteral("=IF(%1>0,\"另有 \"&%1&\" 项未定价\",\"\")").arg(count),
                 total.unpriced > 0 ? QStringLiteral("另有 %1 项未定价").arg(total.unpriced)
                                    : QString(),
                 Style::Plain);
}

void writePlainList(XlsxWriter& book, const ListContents& list) {
    int row = writeHead(book, list, false, Model);
    writeCaptions(book, row++, {QStringLiteral("种类"), QStringLiteral("型号")});
    for (const ListItem& item : list.items) {
        book.text(row, Kind, item.kind, Style::Cell);
        book.text(row++, Model, item.model, Style::Cell);
    }
}

} // namespace

void writeListXlsx(const QString& path, const ListContents& list, bool asQuote,
                   const QStringList& warnings) {
    XlsxWriter book(path);
    book.addSheet(asQuote ? QStringLiteral("报价单") : QStringLiteral("配置单"));
    if (asQuote) {
        writeQuote(book, list);
    } else {
        writePlainList(book, list);
    }
    if (!warnings.isEmpty()) {
        book.addSheet(QStringLiteral("兼容提示"));
        book.text(0, 0, QStringLiteral("兼容提示"), Style::Caption);
        for (int i = 0; i < warnings.size(); ++i) {
            book.text(i + 1, 0, warnings[i]);
        }
    }
    book.save();
}
