#include "listcore/ProductLookup.h"

#include <stdexcept>

QStringList lookUpOpenedItems(QList<ListItem>& items, const ProductLookup& lookup) {
    if (!lookup) {
        return {};
    }
    QList<ListItem> looked = items;
    QStringList unknownKinds;
    QStringList missing;
    for (ListItem& item : looked) {
        const LookedUp found = lookup(item);
        if (!found.kindKnown) {
            unknownKinds << item.kind;
        } else if (!found.product) {
            item.missing = true;
            missing << item.kind + QLatin1Char(' ') + item.model;
        } else {
            item.productId = found.product->productId;
            item.values = found.product->values;
        }
    }
    if (!unknownKinds.isEmpty()) {
        throw std::runtime_error(
            QStringLiteral("无法打开配置单：当前数据中没有这些种类：%1。配置单未作改动。")
                .arg(unknownKinds.join(QStringLiteral("、")))
                .toStdString());
    }
    items = std::move(looked);
    return missing;
}
