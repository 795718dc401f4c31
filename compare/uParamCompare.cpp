#include "compare/uParamCompare.h"

#include "compare/ComparisonLook.h"
#include "pages/ComparePage.h"
#include "platform/view/PageScripts.h"

#include <QVariantList>

namespace {

// Every script starts by finding the table: the first element whose id or name is
// "compare_table", when it is a table; without it the script does nothing.
const QString kFindTable =
    pagescript::findElement() +
    QStringLiteral("var table = find('compare_table');"
                   "if (table === null || table.tagName !== 'TABLE') return null;");

// Appends a row with the texts of arguments[0].
const QString kAppendRow = kFindTable + QStringLiteral("var row = table.insertRow(table.rows.length);"
                                                       "arguments[0].forEach(function (value, i) {"
                                                       "  row.insertCell(i).textContent = value;"
                                                       "});"
                                                       "return true;");

// Shows every cell of every row without a mark, then hides the columns of arguments[0] in
// every row that has them and marks the cells [row, column] of arguments[1] with the colour
// arguments[2]. A shown cell gets back its own display (a table cell): "block" would take
// it out of its row, and the engine would stack the cells of a product one under the other.
const QString kShowCells =
    kFindTable + QStringLiteral("var hidden = arguments[0], marks = arguments[1], colour = arguments[2];"
                                "Array.from(table.rows).forEach(function (row) {"
                                "  var cells = row.cells;"
                                "  for (var i = 0; i < cells.length; ++i) {"
                                "    cells[i].style.display = '';"
                                "    cells[i].style.backgroundColor = '';"
                                "  }"
                                "  hidden.forEach(function (k) {"
                                "    if (k < cells.length) cells[k].style.display = 'none';"
                                "  });"
                                "});"
                                "marks.forEach(function (m) {"
                                "  var row = table.rows[m[0]];"
                                "  if (row !== undefined && m[1] < row.cells.length)"
                                "    row.cells[m[1]].style.backgroundColor = colour;"
                                "});"
                                "return true;");

const QString kMarkColour = QStringLiteral("#FFF2CC");

QVariantList toVariants(const QList<int>& numbers) {
    QVariantList out;
    for (int n : numbers) {
        out << n;
    }
    return out;
}

} // namespace

TParamCompare::TParamCompare(HtmlView& view) : view_(view) {
    view_.navigate(QStringLiteral("about:blank"));
}

void TParamCompare::Clear() {
    // Without a table the view already shows the empty page: every leaf click clears the
    // comparison, and a second page load beside the filter page's would only slow it.
    const bool shown = headers_.has_value();
    headers_.reset();
    rows_.clear();
    chosen_.reset();
    differences_ = false;
    if (shown) {
        view_.navigate(QStringLiteral("about:blank"));
    }
}

void TParamCompare::CreateTable(const QStringList& headers) {
    headers_ = headers;
    rows_.clear();
    chosen_.reset();
    differences_ = false;
    view_.loadHtml(comparepage::document(headers));
}

void TParamCompare::Rebuild() {
    if (!headers_) {
        return;
    }
    view_.loadHtml(comparepage::document(*headers_, rows_));
    if (chosen_ || differences_) {
        showAsKept();
    }
}

bool TParamCompare::HasTable() const {
    return headers_.has_value();
}

void TParamCompare::AddRow(const QStringList& values) {
    if (!headers_) {
        return;
    }
    rows_ << values;
    view_.post(kAppendRow, {values});
}

void TParamCompare::ShowFields(const QStringList& chosen) {
    if (!headers_) {
        return;
    }
    chosen_ = chosen;
    showAsKept();
}

void TParamCompare::AddRowAndShowFields(const QStringList& values, const QStringList& chosen) {
    AddRow(values);
    ShowFields(chosen);
}

void TParamCompare::ShowDifferences(bool on) {
    if (!headers_) {
        return;
    }
    differences_ = on;
    showAsKept();
}

void TParamCompare::showAsKept() {
    const comparisonlook::Look look =
        comparisonlook::decide(*headers_, rows_, chosen_, differences_);
    QVariantList marks;
    for (const auto& [row, column] : look.marked) {
        marks << QVariant(QVariantList{row, column});
    }
    view_.post(kShowCells, {toVariants(look.hidden), marks, kMarkColour});
}
