#include "compare/uParamCompare.h"

#include "compare/ComparisonLook.h"
#include "pages/ComparePage.h"
#include "platform/view/HtmlView.h"

namespace {

const QString kMarkColour = QStringLiteral("#FFF2CC");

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
        view_.loadHtml(comparepage::transposedDocument(*headers_, rows_, ids_,
                                                       {look.hidden, look.marked, kMarkColour}));
        return;
    }
    view_.loadHtml(comparepage::document(*headers_, rows_));
    if (!ids_.isEmpty()) {
        pages::post(view_, comparepage::addRemoveLinks(ids_));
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
    pages::post(view_, comparepage::appendRow(values, ids_.last()));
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
    pages::post(view_, comparepage::showCells(look.hidden, look.marked, kMarkColour));
}
