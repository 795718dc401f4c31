// The page builders on any names and values, each decoded from GBK as the database's
// texts are: every page parses (by the HTML5 parsing rules, as a browser parses it) into
// the structure the builder means, and every name and value reads back from it exactly,
// in its cell, its option's text or its option's value. A "<" or "&" that the escaping
// let through would change the structure or the texts.
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"
#include "tests/fuzz/support/ParsedPage.h"

#include "pages/BrowsePages.h"
#include "pages/ComparePage.h"
#include "pages/DeleteAddress.h"
#include "pages/FilterPage.h"
#include "pages/ListPage.h"
#include "pages/PagedResultPage.h"
#include "pages/ResultPageExtras.h"
#include "pages/ResultPageLayout.h"
#include "platform/text/GbkCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

const QString kAll = QStringLiteral("所有");

struct Texts {
    QStringList names;
    QStringList values;
    int row = 2; // of the drop-down that the cascade puts in
};

// Fields: a control field whose length is the number of names (as far as there are
// fields) and the drop-down's row, then the names, then the values.
Texts textsOf(const std::uint8_t* data, std::size_t size) {
    QList<QByteArray> fields = fuzzFields(data, size);
    Texts texts;
    if (fields.isEmpty()) {
        return texts;
    }
    const qsizetype control = fields.takeFirst().size();
    const qsizetype nameCount = std::min(control, fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // A NUL has no form in a page: a browser drops it from text and reads U+FFFD for
        // it in an attribute. The texts are taken without it.
        const QString text = gbk::decode(fields[i]).remove(QChar(0));
        (i < nameCount ? texts.names : texts.values).append(text);
    }
    texts.row = int(2 + control % 50);
    return texts;
}

// The products of the result pages: the values, as many to a product as there are names.
QList<QStringList> productsOf(const Texts& texts) {
    QList<QStringList> products;
    const qsizetype perProduct = std::max<qsizetype>(1, texts.names.size());
    for (qsizetype i = 0; i < texts.values.size(); i += perProduct) {
        products.append(texts.values.mid(i, perProduct));
    }
    return products;
}

void checkText(const GumboNode* node, const QString& stored, const QString& where) {
    const QString expected = ParsedPage::asRead(stored);
    const QString got = ParsedPage::text(node);
    FUZZ_CHECK(got == expected, where + QStringLiteral(": ") + shown(got) +
                                    QStringLiteral(" instead of ") + shown(expected));
}

// A drop-down: its name and id, then the option "所有" and one option per value, each
// with the value as its text and as its value.
void checkSelect(const GumboNode* select, int row, const QStringList& values) {
    const QString name = QStringLiteral("value%1").arg(row);
    FUZZ_CHECK(ParsedPage::is(select, GUMBO_TAG_SELECT), name);
    FUZZ_CHECK(ParsedPage::attribute(select, "name") == name, name);
    FUZZ_CHECK(ParsedPage::attribute(select, "id") == name, name);
    const QList<const GumboNode*> options = ParsedPage::childElements(select);
    FUZZ_CHECK(options.size() == values.size() + 1,
               name + QStringLiteral(": %1 options").arg(options.size()));
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString expected = ParsedPage::asRead(i == 0 ? kAll : values[i - 1]);
        const QString where = name + QStringLiteral(" option %1").arg(i);
        FUZZ_CHECK(ParsedPage::is(options[i], GUMBO_TAG_OPTION), where);
        checkText(options[i], expected, where);
        const QString value = ParsedPage::attribute(options[i], "value");
        FUZZ_CHECK(value == expected, where + QStringLiteral(" value ") + shown(value) +
                                          QStringLiteral(" instead of ") + shown(expected));
    }
}

// A row of two cells, of the row's class: the name cell, then the cell of `second`.
QList<const GumboNode*> checkRow(const GumboNode* tr, int row, const QString& where) {
    FUZZ_CHECK(ParsedPage::attribute(tr, "class") == QStringLiteral("rows%1").arg(row % 2 + 1),
               where);
    const QList<const GumboNode*> cells = ParsedPage::childElements(tr);
    FUZZ_CHECK(cells.size() == 2 && ParsedPage::is(cells[0], GUMBO_TAG_TD) &&
                   ParsedPage::is(cells[1], GUMBO_TAG_TD),
               where + QStringLiteral(": %1 cells").arg(cells.size()));
    return cells;
}

void checkFilterPage(const Texts& texts) {
    const ParsedPage page(pages::filterPage(texts.names, pages::firstSelect(texts.values)));
    const QList<const GumboNode*> rows =
        ParsedPage::tableRows(page.byId(QStringLiteral("mytable")));
    FUZZ_CHECK(rows.size() == texts.names.size(), QStringLiteral("%1 rows").arg(rows.size()));
    for (int row = 1; row <= rows.size(); ++row) {
        const QString where = QStringLiteral("filter page row %1").arg(row);
        const QList<const GumboNode*> cells = checkRow(rows[row - 1], row, where);
        const QList<const GumboNode*> caption = ParsedPage::childElements(cells[0]);
        FUZZ_CHECK(caption.size() == 1 && ParsedPage::attribute(caption[0], "id") ==
                                              QStringLiteral("Field%1").arg(row),
                   where);
        checkText(caption[0], texts.names[row - 1], where);
        const QList<const GumboNode*> content = ParsedPage::childElements(cells[1]);
        FUZZ_CHECK(content.size() == 1, where);
        if (row == 1) {
            checkSelect(content[0], 1, texts.values);
        } else {
            FUZZ_CHECK(ParsedPage::attribute(content[0], "id") ==
                               QStringLiteral("area%1").arg(row) &&
                           ParsedPage::childElements(content[0]).isEmpty(),
                       where);
        }
    }
}

void checkNextSelect(const Texts& texts) {
    const ParsedPage page(pages::headText() + pages::nextSelect(texts.row, texts.values) +
                          QStringLiteral("</body></html>"));
    checkSelect(page.byId(QStringLiteral("value%1").arg(texts.row)), texts.row, texts.values);
}

// The parameter tables of `products` as the body's elements from `first` on; returns
// the index after them.
qsizetype checkProductTables(const QList<const GumboNode*>& body, qsizetype first,
                             const QStringList& names, const QList<QStringList>& products) {
    qsizetype at = first;
    for (qsizetype p = 0; p < products.size(); ++p) {
        const QString where = QStringLiteral("product %1").arg(p + 1);
        FUZZ_CHECK(at + 1 < body.size() && ParsedPage::is(body[at], GUMBO_TAG_TABLE) &&
                       ParsedPage::is(body[at + 1], GUMBO_TAG_BR),
                   where);
        const QList<const GumboNode*> rows = ParsedPage::tableRows(body[at]);
        FUZZ_CHECK(rows.size() == names.size(),
                   where + QStringLiteral(": %1 rows").arg(rows.size()));
        for (int row = 1; row <= rows.size(); ++row) {
            const QString cell = where + QStringLiteral(" row %1").arg(row);
            const QList<const GumboNode*> cells = checkRow(rows[row - 1], row, cell);
            checkText(cells[0], names[row - 1], cell);
            checkText(cells[1], products[p].value(row - 1), cell);
        }
        at += 2;
    }
    return at;
}

void checkButtons(const QList<const GumboNode*>& body, qsizetype at) {
    FUZZ_CHECK(at < body.size() && ParsedPage::is(body[at], GUMBO_TAG_DIV) &&
                   ParsedPage::childElements(body[at]).size() == 2,
               QStringLiteral("the buttons"));
}

void checkResultPage(const Texts& texts) {
    const QList<QStringList> products = productsOf(texts);
    const ParsedPage page(pages::resultPage(texts.names, products));
    const QList<const GumboNode*> body = ParsedPage::childElements(page.body());
    // The head's style block, the tables, the buttons.
    const qsizetype end = checkProductTables(body, 1, texts.names, products);
    checkButtons(body, end);
    FUZZ_CHECK(body.size() == end + 1, QStringLiteral("%1 elements in the body").arg(body.size()));
}

void checkPagedResultPage(const Texts& texts) {
    const QList<QStringList> products = productsOf(texts);
    const ResultPageLayout layout = ResultPageLayout::forParameters(int(texts.names.size()));
    const QList<QStringList> first = products.mid(0, layout.firstProducts);
    const ParsedPage page(pages::pagedResultPage(texts.names, first, int(products.size()), layout));
    const QList<const GumboNode*> body = ParsedPage::childElements(page.body());
    qsizetype at = checkProductTables(body, 1, texts.names, first);
    FUZZ_CHECK(at + 3 < body.size() && ParsedPage::is(body[at], GUMBO_TAG_STYLE) &&
                   ParsedPage::attribute(body[at + 1], "id") == QStringLiteral("pvx-rest"),
               QStringLiteral("the place of the remaining products"));
    FUZZ_CHECK(ParsedPage::attribute(body[at + 1], "data-products") ==
                   QString::number(products.size() - first.size()),
               QStringLiteral("the count of the remaining products"));
    checkButtons(body, at + 2);
    FUZZ_CHECK(ParsedPage::is(body[at + 3], GUMBO_TAG_SCRIPT) && body.size() == at + 4,
               QStringLiteral("the scroller"));
    checkText(body[at + 3], pages::resultPageScroller(), QStringLiteral("the scroller"));
}

// A part of model links: one link per model, named by its product's place, the model (or
// "（无型号）" for an empty one) as its text and its tooltip.
void checkModelLinks(const Texts& texts) {
    const ParsedPage page(QStringLiteral("<html><body>") +
                          pages::modelLinks(texts.values, texts.row) +
                          QStringLiteral("</body></html>"));
    const QList<const GumboNode*> links = ParsedPage::childElements(page.body());
    FUZZ_CHECK(links.size() == texts.values.size(), QStringLiteral("%1 links").arg(links.size()));
    for (qsizetype i = 0; i < links.size(); ++i) {
        const QString where = QStringLiteral("link %1").arg(i);
        const QString shownModel =
            texts.values[i].isEmpty() ? QStringLiteral("（无型号）") : texts.values[i];
        FUZZ_CHECK(ParsedPage::is(links[i], GUMBO_TAG_A) &&
                       ParsedPage::attribute(links[i], "data-product") ==
                           QString::number(texts.row + i),
                   where);
        checkText(links[i], shownModel, where);
        FUZZ_CHECK(ParsedPage::attribute(links[i], "title") == ParsedPage::asRead(shownModel),
                   where + QStringLiteral(" title"));
    }
}

void checkComparePage(const Texts& texts) {
    const ParsedPage page(comparepage::document(texts.names));
    const QList<const GumboNode*> rows =
        ParsedPage::tableRows(page.byId(QString::fromLatin1(comparepage::kTableId)));
    FUZZ_CHECK(rows.size() == 1, QStringLiteral("%1 header rows").arg(rows.size()));
    const QList<const GumboNode*> cells = ParsedPage::childElements(rows[0]);
    FUZZ_CHECK(cells.size() == texts.names.size(), QStringLiteral("%1 headers").arg(cells.size()));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        checkText(cells[i], texts.names[i], QStringLiteral("header %1").arg(i + 1));
    }
}

// The configuration list: its document dated with the first name, and a row of each
// kind (a name) with its model (a value), built as the list window builds it (the kind as
// the first cell's text, the item fragment as the second cell's markup).
void checkListPage(const Texts& texts) {
    const QString date = texts.names.value(0);
    QString rowsMarkup;
    for (qsizetype i = 0; i < texts.names.size(); ++i) {
        rowsMarkup += QStringLiteral("<tr><td>") + pages::escapeHtml(texts.names[i]) +
                      QStringLiteral("</td><td>") +
                      listpage::itemFragment(texts.values.value(i), texts.names[i]) +
                      QStringLiteral("</td></tr>");
    }
    QString html = listpage::document(date);
    html.replace(QStringLiteral("border=\"0\"></TABLE>"),
                 QStringLiteral("border=\"0\">") + rowsMarkup + QStringLiteral("</TABLE>"));
    const ParsedPage page(html);
    const QList<const GumboNode*> body = ParsedPage::childElements(page.body());
    FUZZ_CHECK(body.size() == 4, QStringLiteral("%1 elements in the list's body").arg(body.size()));
    checkText(body[3], QStringLiteral("制单日期：") + date, QStringLiteral("the date line"));
    const QList<const GumboNode*> rows =
        ParsedPage::tableRows(page.byId(QString::fromLatin1(listpage::kTableId)));
    FUZZ_CHECK(rows.size() == texts.names.size(), QStringLiteral("%1 list rows").arg(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString where = QStringLiteral("list row %1").arg(i + 1);
        const QList<const GumboNode*> cells = ParsedPage::childElements(rows[i]);
        FUZZ_CHECK(cells.size() == 2, where + QStringLiteral(": %1 cells").arg(cells.size()));
        checkText(cells[0], texts.names[i], where);
        // The model's text, then the span "del" holding only the link.
        const QList<const GumboNode*> inside = ParsedPage::childElements(cells[1]);
        FUZZ_CHECK(inside.size() == 1 && ParsedPage::is(inside[0], GUMBO_TAG_SPAN) &&
                       ParsedPage::attribute(inside[0], "id") == QStringLiteral("del"),
                   where + QStringLiteral(": the delete span"));
        const QList<const GumboNode*> links = ParsedPage::childElements(inside[0]);
        FUZZ_CHECK(links.size() == 1 && ParsedPage::is(links[0], GUMBO_TAG_A), where);
        checkText(cells[1], texts.values.value(i) + QStringLiteral("[删除]"), where);
        const QString href = ParsedPage::attribute(links[0], "href");
        FUZZ_CHECK(deleteAddressKind(href) == texts.names[i],
                   where + QStringLiteral(": link ") + shown(href));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Texts texts = textsOf(data, size);
    checkFilterPage(texts);
    checkNextSelect(texts);
    checkResultPage(texts);
    checkPagedResultPage(texts);
    checkModelLinks(texts);
    checkComparePage(texts);
    checkListPage(texts);
    return 0;
}
