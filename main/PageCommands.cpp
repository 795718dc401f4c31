#include "main/PageCommands.h"

#include "browse/CascadeStep.h"
#include "browse/KindColumns.h"
#include "browse/MatchingProducts.h"
#include "main/FilterPageSnapshot.h"
#include "main/ParamBrowser.h"
#include "pages/BrowsePages.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/view/HtmlView.h"

#include <stdexcept>

namespace {

// The commands as the user knows them, for error texts.
const QString kCascadeStep = QStringLiteral("级联筛选");

// The row number of a selectchanged address.
int changedRowOf(const QString& rowText) {
    bool ok = false;
    const int row = rowText.toInt(&ok);
    if (!ok) {
        throw std::runtime_error(QStringLiteral("无法识别的行号：%1").arg(rowText).toStdString());
    }
    return row;
}

} // namespace

PageCommands::PageCommands(ParamBrowser& browser, ParamDb& query, HtmlView& view,
                           BrowseState& state, QObject* parent)
    : QObject(parent), browser_(browser), query_(query), view_(view), state_(state) {
    setObjectName(QStringLiteral("pageCommands"));
}

void PageCommands::WBBeforeNavigate2(const QString& address, const QVariant& pageState,
                                     bool& cancel) {
    emit navigationArrived(address);
    handle(address, pageState, cancel);
    emit navigationHandled(address, cancel);
}

void PageCommands::handle(const QString& address, const QVariant& pageState, bool& cancel) {
    const PageCommand command = parsePageCommand(address);
    if (command.kind == PageCommand::Kind::None) {
        return;
    }
    // A command address never becomes a real navigation, also when its work fails.
    cancel = true;
    try {
        runCommand(command, pageState);
    } catch (const std::exception& e) {
        reportError(view_.window(), e);
    }
}

void PageCommands::runCommand(const PageCommand& command, const QVariant& pageState) {
    switch (command.kind) {
    case PageCommand::Kind::SelectChanged:
        try {
            const int changedRow = changedRowOf(command.rowText);
            SelectChanged(changedRow, filterChoicesFromState(pageState));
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
        emit addToListRequested(ProductOnPage::fromState(pageState));
        break;
    case PageCommand::Kind::AddToCompare:
        emit addToCompareRequested(ProductOnPage::fromState(pageState));
        break;
    case PageCommand::Kind::Search:
        Search(filterChoicesFromState(pageState));
        break;
    case PageCommand::Kind::None:
        break;
    }
}

void PageCommands::SelectChanged(int changedRow, const FilterChoices& page) {
    const QStringList columns = kindColumns(query_, state_.CurrentTable);
    // At the end of a command FieldList holds the kind's columns as stored.
    state_.FieldList = columns;
    const CascadeResult step = cascadeStep(
        query_, CascadeInput{state_.CurrentTable, columns, page, changedRow, browser_.displayNames()});
    QList<PageUpdate> updates;
    switch (step.kind) {
    case CascadeResult::Kind::Nothing:
        // The last row changed, so nothing follows it; or the address names no row of the
        // page: nothing to do.
        return;
    case CascadeResult::Kind::Product:
        for (int i = 0; i < step.values.size(); ++i) {
            updates << PageUpdate{QStringLiteral("area%1").arg(step.row + i),
                                  PageUpdate::Kind::Text, step.values[i]};
        }
        break;
    case CascadeResult::Kind::NextChoices:
        updates << PageUpdate{QStringLiteral("area%1").arg(step.row), PageUpdate::Kind::Markup,
                              pages::nextSelect(step.row, step.values)};
        for (int row = step.row + 1; row < columns.size(); ++row) {
            updates << PageUpdate{QStringLiteral("area%1").arg(row), PageUpdate::Kind::Markup,
                                  QString()};
        }
        break;
    }
    QWidget* window = view_.window();
    applyPageUpdates(view_, kCascadeStep, updates, QStringLiteral("value%1").arg(changedRow),
                     [window](const QString& error) { reportError(window, error); });
}

void PageCommands::Search(const FilterChoices& page) {
    const QStringList columns = kindColumns(query_, state_.CurrentTable);
    state_.FieldList = columns;
    const MatchingProducts matching(state_.CurrentTable, columns, page, browser_.displayNames());
    state_.LastFilterPage = page.markup;
    browser_.ShowResultPage(matching.read(query_));
}

void PageCommands::GoBack() {
    if (!state_.LastFilterPage.isEmpty()) {
        view_.loadHtml(state_.LastFilterPage);
    }
}
