#include "main/PageCommands.h"

#include "pages/BrowsePages.h"
#include "main/FilterPageSnapshot.h"
#include "platform/view/HtmlView.h"
#include "platform/dialogs/MessageBoxes.h"
#include "main/ParamBrowser.h"
#include "main/ProductOnPage.h"
#include "platform/db/ParamDb.h"

#include <stdexcept>

namespace {

const QString kAll = QStringLiteral("所有");
// The commands as the user knows them, for error texts.
const QString kCascadeStep = QStringLiteral("级联筛选");
const QString kSearchStep = QStringLiteral("显示查询结果");

// Puts all column names of the kind back into FieldList when a command ends, also when
// it fails part way: every user of the list may rely on it being whole.
class WholeFieldList {
public:
    WholeFieldList(QStringList& list, QStringList columns)
        : list_(list), columns_(std::move(columns)) {}
    ~WholeFieldList() { list_ = columns_; }
    WholeFieldList(const WholeFieldList&) = delete;
    WholeFieldList& operator=(const WholeFieldList&) = delete;

private:
    QStringList& list_;
    QStringList columns_;
};

} // namespace

QString TrimTrailing(const QString& text, const QString& suffix) {
    if (text.size() >= suffix.size() && text.endsWith(suffix, Qt::CaseSensitive)) {
        return text.left(text.size() - suffix.size());
    }
    return text;
}

PageCommands::PageCommands(ParamBrowser& browser, ParamDb& query, HtmlView& view,
                           BrowseState& state)
    : browser_(browser), query_(query), view_(view), state_(state) {}

void PageCommands::WBBeforeNavigate2(const QString& address, bool& cancel) {
    const PageCommand command = parsePageCommand(address);
    if (command.kind == PageCommand::Kind::None) {
        return;
    }
    // A command address never becomes a real navigation, also when its work fails.
    cancel = true;
    try {
        runCommand(command);
    } catch (const std::exception& e) {
        reportError(view_.window(), e);
    }
}

void PageCommands::runCommand(const PageCommand& command) {
    switch (command.kind) {
    case PageCommand::Kind::SelectChanged:
        try {
            SelectChanged(command.rowText);
        } catch (...) {
            // The user's choice stands on the page without its consequences: take it back,
            // so that the page is the one before the step.
            restoreCommittedChoices(view_);
            throw;
        }
        break;
    case PageCommand::Kind::GoBack:
        GoBack();
        break;
    case PageCommand::Kind::AddToList:
        collectProduct(AddCurrentToList);
        break;
    case PageCommand::Kind::AddToCompare:
        collectProduct(AddCurrentToCompare);
        break;
    case PageCommand::Kind::Search:
        Search();
        break;
    case PageCommand::Kind::None:
        break;
    }
}

void PageCommands::collectProduct(const std::function<void(const ProductOnPage&)>& collect) {
    if (collect) {
        collect(ProductOnPage::read(view_));
    }
}

BoundQuery PageCommands::BuildFilterQuery(const FilterPageSnapshot& page,
                                          const QStringList& columns) const {
    BoundQuery q{QStringLiteral("SELECT * FROM %1 WHERE ")
                     .arg(ParamDb::quoteIdentifier(state_.CurrentTable)),
                 {}};
    const auto addCondition = [&](int row, const QString& value) {
        const QString column = browser_.columnForCaption(columns, page.ReadFieldCaption(row));
        // The column's text form, the text the drop-down offered: a column without a
        // declared type may store the number 4, which never equals the text '4'.
        q.sql += QStringLiteral("CAST(%1 AS TEXT)=? AND ").arg(ParamDb::quoteIdentifier(column));
        q.params << value;
    };
    // Row 1 sets no condition for exactly "所有"; later rows drop every "所有" from their
    // value and set none when nothing is left (or when they hold no drop-down).
    const std::optional<QString> first = page.selectedValue(1);
    if (first && *first != kAll) {
        addCondition(1, *first);
    }
    for (int row = 2; row < state_.FieldList.size(); ++row) {
        const QString value = page.ReadFilterValue(row);
        if (!value.isEmpty()) {
            addCondition(row, value);
        }
    }
    return q;
}

BoundQuery PageCommands::matchingProducts(const FilterPageSnapshot& page,
                                          const QStringList& columns) const {
    BoundQuery q = BuildFilterQuery(page, columns);
    q.sql = TrimTrailing(TrimTrailing(q.sql, QStringLiteral(" AND ")), QStringLiteral(" WHERE "));
    return q;
}

void PageCommands::SelectChanged(const QString& rowText) {
    bool ok = false;
    const int changedRow = rowText.toInt(&ok);
    if (!ok) {
        throw std::runtime_error(QStringLiteral("无法识别的行号：%1").arg(rowText).toStdString());
    }
    const int nextRow = changedRow + 1;

    browser_.LoadFieldList(state_.CurrentTable, false);
    const QStringList columns = state_.FieldList;
    const WholeFieldList whole(state_.FieldList, columns);
    const int rowCount = int(columns.size()) - 1;
    if (changedRow < 1 || changedRow >= rowCount) {
        // The last row changed, so nothing follows it; or the address names no row of the
        // page: nothing to do.
        return;
    }
    const FilterPageSnapshot page = FilterPageSnapshot::read(view_, kCascadeStep, rowCount);
    state_.FieldList.resize(nextRow); // conditions come from rows 1..changedRow only
    const BoundQuery matching = matchingProducts(page, columns);
    const QString column = browser_.columnForCaption(columns, page.ReadFieldCaption(nextRow));
    const QString quotedColumn = ParamDb::quoteIdentifier(column);

    BoundQuery distinct = matching;
    distinct.sql.replace(0, int(qstrlen("SELECT *")), QStringLiteral("SELECT ") + quotedColumn);
    distinct.sql += QStringLiteral(" GROUP BY %1").arg(quotedColumn);
    query_.RunQuery(distinct.sql, distinct.params);

    QList<PageUpdate> updates;
    if (query_.RecordCount() < 2) {
        // One value or none left: the rest of the page shows the first matching product.
        query_.RunQuery(matching.sql, matching.params);
        for (int row = nextRow; row < columns.size(); ++row) {
            updates << PageUpdate{QStringLiteral("area%1").arg(row), PageUpdate::Kind::Text,
                                  query_.FieldText(columns[row])};
        }
    } else {
        QStringList values;
        for (; !query_.Eof(); query_.Next()) {
            values << query_.FieldText(column);
        }
        updates << PageUpdate{QStringLiteral("area%1").arg(nextRow), PageUpdate::Kind::Markup,
                              pages::nextSelect(nextRow, values)};
        for (int row = nextRow + 1; row < columns.size(); ++row) {
            updates << PageUpdate{QStringLiteral("area%1").arg(row), PageUpdate::Kind::Markup,
                                  QString()};
        }
    }
    applyPageUpdates(view_, kCascadeStep, updates, QStringLiteral("value%1").arg(changedRow));
}

void PageCommands::Search() {
    browser_.LoadFieldList(state_.CurrentTable, false);
    const QStringList columns = state_.FieldList;
    const WholeFieldList whole(state_.FieldList, columns);
    const FilterPageSnapshot page =
        FilterPageSnapshot::read(view_, kSearchStep, int(columns.size()) - 1, /*withMarkup=*/true);
    const BoundQuery matching = matchingProducts(page, columns);
    state_.LastFilterPage = page.markup();
    query_.RunQuery(matching.sql, matching.params);
    browser_.ShowResultPage(state_.CurrentTable);
}

void PageCommands::GoBack() {
    if (!state_.LastFilterPage.isEmpty()) {
        view_.loadHtml(state_.LastFilterPage);
    }
}
