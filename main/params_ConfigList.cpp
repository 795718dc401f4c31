// The main window's part in the configuration list: the page's product added to the list,
// and the list window placed beside the main window.
#include "main/params_Unit.h"

#include "configlist/DispositionList_Unit.h"
#include "main/ProductOnPage.h"
#include "platform/dialogs/MessageBoxes.h"
#include "main/SearchResultModel.h"
#include "main/SideBySide.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>

namespace {

// Places `window` so that its outer frame covers `outer`: the frame's own margins (none
// before the window manager has framed it) are taken off the inner size. A window the user
// cannot size keeps a fixed size: the new one.
void setOuterGeometry(QWidget* window, const QRect& outer) {
    const QSize margins = window->frameGeometry().size() - window->geometry().size();
    const QSize inner = outer.size() - margins;
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(inner);
    } else {
        window->resize(inner);
    }
    window->move(outer.topLeft());
}

// The product node selected in the search result tree, or an invalid index.
QModelIndex selectedProduct(const QTreeView* tree) {
    const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
    const QModelIndex node = selected.isEmpty() ? QModelIndex() : selected.first();
    return SearchResultModel::isProduct(node) ? node : QModelIndex();
}

} // namespace

void Tfrm_ts::AddCurrentToList(const ProductOnPage& page) {
    QString kind;
    QString model;
    if (state.SearchMode) {
        const QModelIndex product = selectedProduct(tv_Search);
        if (!product.isValid()) {
            return;
        }
        kind = SearchResultModel::productKind(product);
        model = product.data().toString();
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
    ShowListWindow();
    frm_DispositionList->AddItem(kind, model);
}

void Tfrm_ts::ShowListWindow() {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized |
                                     Qt::WindowFullScreen));
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const SideBySide places = sideBySide(shown->geometry().size());
    setOuterGeometry(this, places.main);
    setOuterGeometry(frm_DispositionList, places.list);
    frm_DispositionList->show();
    // Framed only now, the list window may need its inner size again for its outer one.
    setOuterGeometry(frm_DispositionList, places.list);
    activateWindow();
    raise();
}
