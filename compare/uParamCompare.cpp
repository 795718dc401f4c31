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

// Appends a remove link of the class arguments[0] to `row`: an element of the row that is
// no cell of it (the table's cells stay the products' values), laid out as a cell at the
// row's end.
const QString kRemoveLinkFunction =
    QStringLiteral("var removeClass = arguments[0];"
                   "function addRemoveLink(row, address) {"
                   "  var a = document.createElement('a');"
                   "  a.className = removeClass;"
                   "  a.href = address;"
                   "  a.textContent = '移除';"
                   "  row.appendChild(a);"
                   "}");

// Appends a row with the texts of arguments[1] and the remove link arguments[2].
const QString kAppendRow =
    kFindTable + kRemoveLinkFunction +
    QStringLiteral("var row = table.insertRow(table.rows.length);"
                   "arguments[1].forEach(function (value, i) {"
                   "  row.insertCell(i).textContent = value;"
                   "});"
                   "addRemoveLink(row, arguments[2]);"
                   "return true;");

// Gives product row i + 1 the remove link arguments[1][i].
const QString kAddRemoveLinks =
    kFindTable + kRemoveLinkFunction +
    QStringLiteral("arguments[1].forEach(function (address, i) {"
                   "  var row = table.rows[i + 1];"
                   "  if (row !== undefined) addRemoveLink(row, address);"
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
    view_.setNavigationHandler(
        [this](const QString& address, bool& cancel) { navigationRequested(address, cancel); });
    view_.navigate(QStringLiteral("about:blank"));
}

void TParamCompare::Clear() {
    // Without a table the view already shows the empty page: every leaf click clears the
    // comparison, and a second page load beside the filter page's would only slow it.
    const bool shown = headers_.has_value();
    headers_.reset();
    rows_.clear();
    ids_.clear();
    chosen_.reset();
    differences_ = false;
    if (shown) {
        view_.navigate(QStringLiteral("about:blank"));
    }
}

void TParamCompare::CreateTable(const QStringList& headers) {
    headers_ = headers;
    rows_.clear();
    ids_.clear();
    chosen_.reset();
    differences_ = false;
    showWhole();
}

void TParamCompare::Rebuild() {
    if (!headers_) {
        return;
    }
    showWhole();
}

void TParamCompare::SetTransposed(bool on) {
    transposed_ = on;
    Rebuild();
}

bool TParamCompare::RemoveRow(int id) {
    const qsizetype at = ids_.indexOf(id);
    if (!headers_ || at < 0) {
        return false;
    }
    rows_.removeAt(at);
    ids_.removeAt(at);
    showWhole();
    return true;
}

void TParamCompare::navigationRequested(const QString& address, bool& cancel) {
    const int id = comparepage::removedProduct(address);
    if (id < 0) {
        return;
    }
    cancel = true;
    RemoveRow(id);
}

void TParamCompare::showWhole() {
    if (transposed_) {
        // The transposed table is written whole, with what it shows and marks.
        const comparisonlook::Look look =
            comparisonlook::decide(*headers_, rows_, chosen_, differences_);
        view_.loadHtml(comparepage::transposedDocument(
            *headers_, rows_, ids_, {look.hidden, look.marked, kMarkColour}));
        return;
    }
    view_.loadHtml(comparepage::document(*headers_, rows_));
    if (!ids_.isEmpty()) {
        QStringList removeAddresses;
        for (int id : ids_) {
            removeAddresses << comparepage::removeAddress(id);
        }
        view_.post(kAddRemoveLinks, {QLatin1String(comparepage::kRemoveClass), removeAddresses});
    }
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
    ids_ << nextId_++;
    if (transposed_) {
        showWhole();
        return;
    }
    view_.post(kAppendRow, {QLatin1String(comparepage::kRemoveClass), values,
                            comparepage::removeAddress(ids_.last())});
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
    if (transposed_) {
        showWhole();
        return;
    }
    const comparisonlook::Look look =
        comparisonlook::decide(*headers_, rows_, chosen_, differences_);
    QVariantList marks;
    for (const auto& [row, column] : look.marked) {
        marks << QVariant(QVariantList{row, column});
    }
    view_.post(kShowCells, {toVariants(look.hidden), marks, kMarkColour});
}
