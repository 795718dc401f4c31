/*
 * Carries out the commands that the main view's filter and result pages send as navigations.
 * showKind starts a kind and drops the previous search state. After that, SelectChanged runs
 * cascade steps, Search saves the filter page and its fit and reads a ResultProducts, and GoBack
 * reloads the saved page. The switch commands store the setting and rebuild the drop-downs through
 * renew. choices_ mirrors what the page holds after each step, pageFit_ holds the fit the page was
 * built for, and result_ lets the result page's add commands find their product by position.
 * Script errors reach the message boxes asynchronously.
 */
#include "main/PageCommands.h"

#include "browse/CascadeStep.h"
#include "browse/KindColumns.h"
#include "browse/MatchingProducts.h"
#include "browse/ResultProducts.h"
#include "browse/RenewedPage.h"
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
    // A row text that is not a number throws, and runCommand catches this to restore the page's
    // choices before rethrowing.
    if (!ok) {
        throw std::runtime_error(QStringLiteral("无法识别的行号：%1").arg(rowText).toStdString());
    }
    return row;
}

} // namespace

PageCommands::PageCommands(ParamBrowser& browser, ParamDb& query, HtmlView& view,
                           MessageBoxes& boxes, QObject* parent)
    : QObject(parent), browser_(browser), query_(query), view_(view), boxes_(boxes),
      switches_(readBrowseSwitches()) {
    setObjectName(QStringLiteral("pageCommands"));
    view_.setCommandState(pages::browseCommandStateScript());
    // The handler captures this, so the view must not call it after this object is gone.
    view_.setNavigationHandler(
        [this](const QString& address, const QVariant& pageState, bool& cancel) {
            WBBeforeNavigate2(address, pageState, cancel);
        });
}

void PageCommands::showKind(const QString& kind) {
    kind_ = kind;
    lastFilterPage_.clear();
    result_.reset();
    pageFit_ = fitOf(kind_);
    choices_ = FilterChoices{};
    const QStringList columns = kindColumns(query_, kind_);
    // The first column is the id and gets no drop-down, so there is one choice row fewer than
    // there are columns; e.g. columns id, model, brand give two rows.
    for (const QString& column : columns.mid(1)) {
        choices_.captions << browser_.displayName(column);
        choices_.values << std::nullopt;
    }
    if (!choices_.values.isEmpty()) {
        // Only the first drop-down starts on the all option; the later ones stay unset until a
        // step fills them.
        choices_.values[0] = allOption();
    }
    // heldTo() reads pageFit_, so the fit has to be set before this call.
    browser_.ShowFilterPage(kind_, heldTo(), switches_.counted, switchesState(pageFit_, false));
}

void PageCommands::setFitSource(std::function<ProductFit(const QString& kind)> source) {
    fitSource_ = std::move(source);
}

ProductFit PageCommands::fitOf(const QString& kind) const {
    return fitSource_ ? fitSource_(kind) : ProductFit();
}

BoundQuery PageCommands::heldTo() const {
    return switches_.fitOnly ? pageFit_.condition() : BoundQuery();
}

pages::SwitchesState PageCommands::switchesState(const ProductFit& fit, bool nothingFits) const {
    return {fit.tied(), switches_.fitOnly, switches_.counted, fit.description(), nothingFits};
}

void PageCommands::listChanged() {
    if (kind_.isEmpty()) {
        return;
    }
    const ProductFit fit = fitOf(kind_);
    // An equal fit means the offered values and the switches shown are still right, so nothing is
    // posted.
    if (fit == pageFit_) {
        return;
    }
    if (switches_.fitOnly) {
        // With fit-only on, the offered values depend on the fit, so the drop-downs are rebuilt
        // from the choices last kept; renew sets pageFit_ itself.
        renew(choices_);
        return;
    }
    // The products offered stay: only "只看兼容" comes or goes.
    pageFit_ = fit;
    postUpdates(pages::renewCall({{pages::switchesId(), pages::PageUpdate::Kind::Markup,
                                   pages::switchesInner(switchesState(fit, false))}}));
}

void PageCommands::setSwitch(PageCommand::Kind which, const QString& on,
                             const FilterChoices& page) {
    (which == PageCommand::Kind::FitOnly ? switches_.fitOnly : switches_.counted) =
        on == QLatin1String("1");
    writeBrowseSwitches(switches_);
    renew(page);
}

void PageCommands::renew(const FilterChoices& page) {
    pageFit_ = fitOf(kind_);
    const QStringList columns = kindColumns(query_, kind_);
    const BoundQuery held = heldTo();
    const RenewedPage renewed = renewedPage(
        query_, CascadeInput{kind_, columns, page, 0, browser_.displayNames(), held,
                             switches_.counted});
    choices_ = page;
    // The values are sized to the renewed rows; rows that do not offer choices stay unset.
    choices_.values = QList<std::optional<QString>>(renewed.rows.size());
    for (qsizetype i = 0; i < renewed.rows.size(); ++i) {
        if (renewed.rows[i].kind == RenewedRow::Kind::Choices) {
            choices_.values[i] = renewed.rows[i].chosen;
        }
    }
    // The page is marked as having nothing that fits only when a fit condition is in force and the
    // first row offers no values at all.
    const bool nothingFits = !held.sql.isEmpty() && !renewed.rows.isEmpty() &&
                             renewed.rows[0].choices.values.isEmpty();
    postUpdates(pages::renewCall(
        pages::renewUpdates(renewed, pages::switchesInner(switchesState(pageFit_, nothingFits)))));
}

void PageCommands::keepChoices(const FilterChoices& page, int changedRow, bool nextHasChoices) {
    choices_ = page;
    const qsizetype rows = page.captions.size();
    choices_.values.resize(rows);
    // E.g. with three rows and changedRow 1, values[1] and values[2] are cleared, and values[1]
    // then becomes the all option when the next row has choices.
    for (qsizetype i = changedRow; i < rows; ++i) {
        choices_.values[i] = std::nullopt;
    }
    // The bound check keeps the last row's change from indexing past the values.
    if (nextHasChoices && changedRow < rows) {
        choices_.values[changedRow] = allOption();
    }
}

void PageCommands::WBBeforeNavigate2(const QString& address, const QVariant& pageState,
                                     bool& cancel) {
    // The two signals bracket the handling, so observers learn the cancel decision only after the
    // command has run.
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
        // Failures are reported here rather than thrown, so no exception reaches the view's
        // navigation callback.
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
        // A product position in the command means a product of the result page; without one, the
        // product comes from the state the page sent.
        emit addToListRequested(command.product ? productOfResult(*command.product)
                                                : ProductOnPage::fromState(pageState));
        break;
    case PageCommand::Kind::AddToCompare:
        emit addToCompareRequested(command.product ? productOfResult(*command.product)
                                                   : ProductOnPage::fromState(pageState));
        break;
    case PageCommand::Kind::Search:
        Search(pages::filterChoicesFromState(pageState));
        break;
    case PageCommand::Kind::FitOnly:
    case PageCommand::Kind::ShowCounts:
        // For the switches, rowText carries the new setting, and only "1" means on.
        setSwitch(command.kind, command.rowText, pages::filterChoicesFromState(pageState));
        break;
    case PageCommand::Kind::None:
        break;
    }
}

void PageCommands::SelectChanged(int changedRow, const FilterChoices& page) {
    const QStringList columns = kindColumns(query_, kind_);
    const CascadeResult step =
        cascadeStep(query_, CascadeInput{kind_, columns, page, changedRow,
                                         browser_.displayNames(), heldTo(), switches_.counted});
    // When the last row changed, or the address names no row of the page, the step has
    // no updates and nothing is posted.
    applyUpdates(pages::cascadeUpdates(step, int(columns.size()) - 1), changedRow);
    // Choices are kept only when the step did something, so a step with no effect leaves choices_
    // as it was.
    if (step.kind != CascadeResult::Kind::Nothing) {
        keepChoices(page, changedRow, step.kind == CascadeResult::Kind::NextChoices);
    }
}

void PageCommands::applyUpdates(const QList<pages::PageUpdate>& updates, int changedRow) {
    if (updates.isEmpty()) {
        return;
    }
    postUpdates(pages::applyUpdatesCall(updates, changedRow));
}

void PageCommands::postUpdates(const pages::PageCall& call) {
    QWidget* window = view_.window();
    // The callback captures the window and the boxes rather than this, and runs with the posted
    // script's result or error.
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
    const MatchingProducts matching(kind_, columns, page, browser_.displayNames(), heldTo());
    // The filter page's markup and fit are saved before reading, so that GoBack can restore both.
    lastFilterPage_ = page.markup;
    savedFit_ = pageFit_;
    // Products found by their places are read only as the page shows them; a kind whose
    // rows have none is read whole.
    std::optional<ProductPlaces> places = matching.places(query_);
    result_ = places ? ResultProducts(std::move(*places), query_)
                     : ResultProducts(matching.read(query_));
    browser_.ShowResultPage(*result_, true);
}

ProductOnPage PageCommands::productOfResult(int position) const {
    // Without a result, or for a position outside it, product is empty and this throws; the
    // message counts from 1.
    const std::optional<QStringList> product =
        result_ ? result_->product(position) : std::nullopt;
    if (!product) {
        throw std::runtime_error(
            QStringLiteral("结果中没有第 %1 个产品").arg(position + 1).toStdString());
    }
    ProductOnPage page;
    page.ofResult = true;
    page.hasTable = true;
    page.names = browser_.displayNames().displayAll(result_->columns());
    // Field 0 of the product is its id; the shown values start after it.
    page.values = product->mid(1);
    page.model = page.values.value(ResultProducts::kModelValue);
    bool whole = false;
    const qint64 id = product->value(0).toLongLong(&whole);
    // An id that is not a whole number leaves page.id unset rather than zero.
    if (whole) {
        page.id = id;
    }
    return page;
}

void PageCommands::GoBack() {
    // Without a saved filter page, going back does nothing.
    if (!lastFilterPage_.isEmpty()) {
        result_.reset();
        view_.loadHtml(lastFilterPage_);
        // The list may have changed while the products were shown.
        pageFit_ = savedFit_;
        listChanged();
    }
}
