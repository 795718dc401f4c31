#include "compare/uParamCompare.h"

#include "pages/ComparePage.h"
#include "platform/view/PageScripts.h"

#include <QCoreApplication>
#include <QVariantList>

#include <algorithm>

namespace {

// Every script starts by finding the table: the first element whose id or name is
// "compare_table", when it is a table; without it the script does nothing and says so.
const QString kFindTable =
    pagescript::findElement() +
    QStringLiteral("var table = find('compare_table');"
                   "if (table === null || table.tagName !== 'TABLE') return null;");

// The header texts, after appending a row of arguments[0] when that is a list. Headers are
// read as written (textContent), which also spares a layout of the whole table.
const QString kAddRowAndReadHeaders =
    kFindTable +
    QStringLiteral("if (Array.isArray(arguments[0])) {"
                   "  var row = table.insertRow(table.rows.length);"
                   "  arguments[0].forEach(function (value, i) {"
                   "    row.insertCell(i).textContent = value;"
                   "  });"
                   "}"
                   "var header = table.rows[0];"
                   "return header === undefined ? [] :"
                   "  Array.from(header.cells, function (c) { return c.textContent; });");

// Shows every cell of every row, then hides the given columns in every row that has them. A
// shown cell gets back its own display (a table cell): "block" would take it out of its
// row, and the engine would stack the cells of a product one under the other.
const QString kShowColumns =
    kFindTable + QStringLiteral("var hidden = arguments[0];"
                                "Array.from(table.rows).forEach(function (row) {"
                                "  var cells = row.cells;"
                                "  for (var i = 0; i < cells.length; ++i)"
                                "    cells[i].style.display = '';"
                                "  hidden.forEach(function (k) {"
                                "    if (k < cells.length) cells[k].style.display = 'none';"
                                "  });"
                                "});"
                                "return true;");

// Differences: with arguments[0] true and two or more products, hides the shown columns
// whose product values are all equal and marks the product cells that differ from the
// first product's; marks are always cleared first.
const QString kDifferences =
    kFindTable +
    QStringLiteral(
        "var on = arguments[0], mark = arguments[1];"
        "var rows = Array.from(table.rows);"
        "rows.forEach(function (row) {"
        "  Array.from(row.cells).forEach(function (c) { c.style.backgroundColor = ''; });"
        "});"
        "var products = rows.slice(1);"
        "if (!on || products.length < 2) return true;"
        "var columns = rows[0].cells.length;"
        "for (var k = 0; k < columns; ++k) {"
        "  if (rows[0].cells[k].style.display === 'none') continue;"
        "  var first = products[0].cells[k];"
        "  var firstText = first === undefined ? null : first.innerText;"
        "  var differ = products.filter(function (row) {"
        "    var c = row.cells[k];"
        "    return (c === undefined ? null : c.innerText) !== firstText;"
        "  });"
        "  if (differ.length === 0) {"
        "    rows.forEach(function (row) {"
        "      if (k < row.cells.length) row.cells[k].style.display = 'none';"
        "    });"
        "  } else {"
        "    differ.forEach(function (row) {"
        "      if (k < row.cells.length) row.cells[k].style.backgroundColor = mark;"
        "    });"
        "  }"
        "}"
        "return true;");

const QString kMarkColour = QStringLiteral("#FFF2CC");

} // namespace

TParamCompare::TParamCompare(HtmlView& view) : view_(view) {
    view_.navigate(QStringLiteral("about:blank"));
}

void TParamCompare::Clear() {
    headers_.reset();
    rows_.clear();
    chosen_.reset();
    differences_ = false;
    view_.navigate(QStringLiteral("about:blank"));
}

void TParamCompare::CreateTable(const QStringList& headers) {
    headers_ = headers;
    rows_.clear();
    chosen_.reset();
    differences_ = false;
    view_.loadHtml(comparepage::document(headers));
    view_.waitUntilLoaded();
}

void TParamCompare::Rebuild() {
    if (!headers_) {
        return;
    }
    view_.loadHtml(comparepage::document(*headers_, rows_));
    view_.waitUntilLoaded();
    if (chosen_) {
        showColumns(*headers_, *chosen_);
    }
    if (differences_) {
        view_.evaluate(kDifferences, {true, kMarkColour});
    }
}

HtmlElement TParamCompare::GetTable() {
    try {
        view_.requireHtmlDocument();
        const HtmlElement element = view_.item(QString::fromLatin1(comparepage::kTableId));
        if (element.isNull()) {
            return {};
        }
        element.rows().length(); // fails unless it is a table
        return element;
    } catch (const std::exception&) {
        return {};
    }
}

bool TParamCompare::HasTable() {
    return headers_.has_value();
}

bool TParamCompare::noTable(const QVariant& answer) {
    return answer.isNull() || !answer.isValid();
}

void TParamCompare::AddRow(const QStringList& values) {
    // Other handlers may run here (a category click clearing the table).
    QCoreApplication::processEvents();
    if (!keepRow(values)) {
        return;
    }
    view_.evaluate(kAddRowAndReadHeaders, {values});
}

bool TParamCompare::keepRow(const QStringList& values) {
    if (!headers_ || view_.readyState() == 0) {
        return false;
    }
    // Kept before the page is touched: a row the page fails to take is still the user's.
    rows_ << values;
    return true;
}

void TParamCompare::ShowFields(const QStringList& chosen) {
    if (headers_) {
        chosen_ = chosen;
    }
    if (view_.readyState() == 0) {
        return;
    }
    const QVariant headers = view_.evaluate(kAddRowAndReadHeaders, {QVariant()});
    if (!noTable(headers)) {
        showColumns(headers.toStringList(), chosen);
    }
}

void TParamCompare::AddRowAndShowFields(const QStringList& values, const QStringList& chosen) {
    QCoreApplication::processEvents();
    if (!keepRow(values)) {
        return;
    }
    chosen_ = chosen;
    const QVariant headers = view_.evaluate(kAddRowAndReadHeaders, {values});
    if (!noTable(headers)) {
        showColumns(headers.toStringList(), chosen);
    }
}

void TParamCompare::showColumns(const QStringList& texts, const QStringList& chosen) {
    QVariantList hidden;
    for (int k = 0; k < texts.size(); ++k) {
        const bool isChosen = std::any_of(chosen.begin(), chosen.end(), [&](const QString& name) {
            return QString::compare(name, texts[k], Qt::CaseInsensitive) == 0;
        });
        if (!isChosen) {
            hidden << k;
        }
    }
    view_.evaluate(kShowColumns, {QVariant(hidden)});
}

void TParamCompare::ShowDifferences(bool on) {
    if (headers_) {
        differences_ = on;
    }
    if (view_.readyState() == 0) {
        return;
    }
    view_.evaluate(kDifferences, {on, kMarkColour});
}
