/*
 * Edits ListContents in place by position, with the kind as the lookup key.
 */
#include "listcore/ListEdits.h"

#include <stdexcept>

// A linear scan with QString equality, returning the first match.
int findItemRow(const ListContents& list, const QString& kind) {
    for (int i = 0; i < list.items.size(); ++i) {
        if (list.items[i].kind == kind) {
            return i;
        }
    }
    return -1;
}

void setItemModel(ListContents& list, int row, const QString& model) {
    if (row < 0 || row >= list.items.size()) {
        throw std::out_of_range(QStringLiteral("配置单中没有第 %1 行").arg(row + 1).toStdString());
    }
    ListItem& item = list.items[row];
    // Setting the same model changes nothing. Otherwise the quantity is kept, while the id,
    // parameters, price and both missing marks are cleared.
    if (item.model != model) {
        item.model = model;
        item.productId.reset();
        item.values.clear();
        item.price.clear();
        item.missing = false;
        item.kindMissing = false;
    }
}

QList<QPair<QString, QString>> kindsAndModels(const ListContents& list) {
    QList<QPair<QString, QString>> out;
    for (const ListItem& item : list.items) {
        out.append({item.kind, item.model});
    }
    return out;
}
