#include "main/PageCommands.h"

#include "browse/CascadeStep.h"
#include "browse/KindColumns.h"
#include "browse/MatchingProducts.h"
#include "main/ParamBrowser.h"
#include "pages/BrowseCommandState.h"
#include "pages/BrowsePages.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/text/ErrorTexts.h"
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
                           MessageBoxes& boxes, QObject* parent)
    : QObject(parent), browser_(browser), query_(query), view_(view), boxes_(boxes) {
    setObjectName(QStringLiteral("pageCommands"));
    view_.setCommandState(pages::browseCommandStateScript());
    view_.setNavigationHandler(
        [this](const QString& address, const QVariant& pageState, bool& cancel) {
            WBBeforeNavigate2(address, pageState, cancel);
        });
}

void PageCommands::showKind(const QString& kind) {
    kind_ = kind;
    lastFilterPage_.clear();
    browser_.ShowFilterPage(kind_);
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
        boxes_.reportError(view_.window(), e);
    }
}

void PageCommands::runCommand(const PageCommand& command, const QVariant& pageState) {
    switch (command.kind) {
    case PageCommand::Kind::SelectChanged:
        try {
            const int changedRow = changedRowOf(command.rowText);
            SelectChanged(changedRow, pages::filterChoicesFromState(pageState));
        } catch (...) {
            // The user's choice stands on the page without its consequences: take it back,
            // so that the page is the one before the step.
            view_.post(pages::restoreChoicesScript());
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
        Search(pages::filterChoicesFromState(pageState));
        break;
    case PageCommand::Kind::None:
        break;
    }
}

void PageCommands::SelectChanged(int changedRow, const FilterChoices& page) {
    const QStringList columns = kindColumns(query_, kind_);
    const CascadeResult step = cascadeStep(
        query_, CascadeInput{kind_, columns, page, changedRow, browser_.displayNames()});
    // When the last row changed, or the address names no row of the page, the step has
    // no updates and nothing is posted.
    applyUpdates(pages::cascadeUpdates(step, int(columns.size()) - 1), changedRow);
}

void PageCommands::applyUpdates(const QList<pages::PageUpdate>& updates, int changedRow) {
    if (updates.isEmpty()) {
        return;
    }
    const pages::PageCall call = pages::applyUpdatesCall(updates, changedRow);
    QWidget* window = view_.window();
    MessageBoxes* boxes = &boxes_;
    view_.post(
        call.script, call.arguments,
        [window, boxes](const QVariant&, const QString& error) {
            // A renderer that ended is told by the view itself, once.
            if (!error.isEmpty() && !error.startsWith(errortext::rendererEnded(QString()))) {
                boxes->reportError(window, error);
            }
        },
        kCascadeStep);
}

void PageCommands::Search(const FilterChoices& page) {
    const QStringList columns = kindColumns(query_, kind_);
    const MatchingProducts matching(kind_, columns, page, browser_.displayNames());
    lastFilterPage_ = page.markup;
    browser_.ShowResultPage(matching.read(query_));
}

void PageCommands::GoBack() {
    if (!lastFilterPage_.isEmpty()) {
        view_.loadHtml(lastFilterPage_);
    }
}
