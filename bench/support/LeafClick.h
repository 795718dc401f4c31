#pragma once

#include "main/params_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"

#include <QTreeWidget>

// Clicks the leaf `kind` of the window's category tree, as the user does, and waits until
// its filter page has loaded. For benchmarks that link the main window.
inline void clickLeaf(Tfrm_ts& window, const QString& kind) {
    QTreeWidget* tree = control<QTreeWidget>(window, "tv_tsList");
    const QList<QTreeWidgetItem*> items =
        tree->findItems(kind, Qt::MatchExactly | Qt::MatchRecursive);
    tree->setCurrentItem(items.value(0));
    window.tv_tsListClick();
    pagesync::waitUntilLoaded(*control<HtmlView>(window, "WB"));
}
