// The main window's part in the configuration list: the page's product added to the list,
// and the list window placed beside the main window.
#include "main/params_Unit.h"

#include "browse/KindColumns.h"
#include "browse/ListedProduct.h"
#include "configlist/DispositionList_Unit.h"
#include "listcore/CompatRules.h"
#include "listcore/Money.h"
#include "main/AppDir.h"
#include "main/ParamBrowser.h"
#include "main/ProductOnPage.h"
#include "platform/db/ParamDb.h"
#include "main/SearchResultModel.h"
#include "main/SideBySide.h"
#include "platform/dialogs/MessageBoxes.h"
#include "widgets/WindowRestore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>

namespace {

// Gives `window` the outer size `outer`: the frame's own margins (none before the window
// manager has framed it) are taken off the inner size. A window the user cannot size keeps a
// fixed size: the new one.
void setOuterSize(QWidget* window, const QSize& outer) {
    const QSize margins = window->frameGeometry().size() - window->geometry().size();
    const QSize inner = outer - margins;
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(inner);
    } else {
        window->resize(inner);
    }
}

// Places `window` so that its outer frame covers `outer`.
void setOuterGeometry(QWidget* window, const QRect& outer) {
    setOuterSize(window, outer.size());
    window->move(outer.topLeft());
}

// The product node selected in the search result tree, or an invalid index.
QModelIndex selectedProduct(const QTreeView* tree) {
    const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
    const QModelIndex node = selected.isEmpty() ? QModelIndex() : selected.first();
    return SearchResultModel::isProduct(node) ? node : QModelIndex();
}

// The column of a kind's reference price, the quote's starting price.
const QString kReferencePrice = QStringLiteral("参考价格【元】");

// `product` as the list keeps it, with its kind and model.
ListItem itemOf(const QString& kind, const QString& model,
                const std::optional<ListedProduct>& product) {
    ListItem item;
    item.kind = kind;
    item.model = model;
    if (product) {
        item.productId = product->id;
        item.values = product->values;
        const QString price = product->values.value(kReferencePrice).trimmed();
        item.price = parsePrice(price) ? price : QString();
    }
    return item;
}

} // namespace

ListItem Tfrm_ts::listedItem(const QString& kind, const QString& model, const ProductOnPage& page,
                             std::optional<qint64> searchId) {
    std::optional<ListedProduct> product;
    // What the data holds of the product only helps the quote and the rules: the item is
    // added without it when it cannot be read.
    try {
        if (searchId) {
            product = listedProductById(Query(), kind, *searchId);
        } else {
            product = firstListedProduct(Query(), kind, kindColumns(Query(), kind), page.choices,
                                         browser().displayNames());
        }
        if (!product) {
            product = listedProductByModel(Query(), kind, model);
        }
    } catch (const std::exception&) {
        product.reset();
    }
    return itemOf(kind, model, product);
}

void Tfrm_ts::setUpListWindow() {
    frm_DispositionList->setProductLookup([this](const ListItem& item) {
        Tfrm_DispositionList::LookedUp found;
        if (kindColumns(Query(), item.kind).isEmpty()) {
            return found;
        }
        found.kindKnown = true;
        std::optional<ListedProduct> product;
        if (item.productId) {
            product = listedProductById(Query(), item.kind, *item.productId);
        }
        if (!product || product->model != item.model) {
            product = listedProductByModel(Query(), item.kind, item.model);
        }
        if (product) {
            found.product = itemOf(item.kind, item.model, product);
        }
        return found;
    });
    try {
        const CompatRules read = readCompatRules(
            AppDir() + QStringLiteral("compat.lst"),
            [this](const QString& kind) { return kindColumns(Query(), kind); });
        if (!read.problems.isEmpty()) {
            messageBoxes().show(this, applicationCaption(),
                                QStringLiteral("兼容规则文件中有无法使用的行，已跳过：\n") +
                                    compatProblemsText(read.problems),
                                MessageBoxes::Icon::Warning);
        }
        frm_DispositionList->setCompatRules(read.rules);
    } catch (const std::exception& e) {
        reportError(this, e);
    }
}

void Tfrm_ts::AddCurrentToList(const ProductOnPage& page) {
    QString kind;
    QString model;
    std::optional<qint64> searchId;
    if (state.SearchMode) {
        const QModelIndex product = selectedProduct(tv_Search);
        if (!product.isValid()) {
            return;
        }
        kind = SearchResultModel::productKind(product);
        model = product.data().toString();
        searchId = SearchResultModel::productId(product);
    } else {
        const QString value = page.chosenModel.value_or(QString());
        if (!page.chosenModel || value == QStringLiteral("所有") || state.CurrentTable.isEmpty()) {
            messageBoxes().show(this, QStringLiteral("信息"), QStringLiteral("请选择产品型号！"),
                                MessageBoxes::Icon::Error);
            return;
        }
        // The kind whose page is shown: the leaf clicked last. The tree's selection may have
        // moved since (to a group node, or by the keys) without changing the page.
        kind = state.CurrentTable;
        model = *page.model;
    }
    const ListItem item = listedItem(kind, model, page, searchId);
    ShowListWindow([this, item] { frm_DispositionList->AddItem(item); });
}

void Tfrm_ts::ShowListWindow(std::function<void()> then) {
    // The main window leaves the maximised state first; it is sized and placed only once the
    // platform has confirmed that (a compositor ends a program that sizes a window it still
    // holds maximised).
    listWindowRestore_->thenRun([this, then = std::move(then)] {
        const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        const SideBySide places =
            sideBySide(shown->geometry().size(), frm_DispositionList->quoteExtraWidth());
        if (platformPlacesWindows()) {
            // Moves are ignored here: the main window keeps its size and place, and the list
            // window, a transient window of the main window, is placed by the compositor.
            setOuterSize(frm_DispositionList, places.list.size());
            frm_DispositionList->show();
        } else {
            setOuterGeometry(this, places.main);
            setOuterGeometry(frm_DispositionList, places.list);
            frm_DispositionList->show();
            // Framed only now, the list window may need its inner size again for its outer one.
            setOuterGeometry(frm_DispositionList, places.list);
        }
        activateWindow();
        raise();
        then();
    });
}
