#pragma once

#include "platform/view/HtmlView.h"
#include "main/params_Unit.h"

#include <QTreeWidget>

// Clicks the leaf `kind` of the window's category tree, as the user does, and waits until
// its filter page has loaded. For benchmarks that link the main window.
inline void clickLeaf(Tfrm_ts& window, const QString& kind) {
    const QList<QTreeWidgetItem*> items =
        window.tv_tsList->findItems(kind, Qt::MatchExactly | Qt::MatchRecursive);
    window.tv_tsList->setCurrentItem(items.value(0));
    window.tv_tsListClick();
    window.WB->waitUntilLoaded();
}
