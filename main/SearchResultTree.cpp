#include "main/SearchResultTree.h"

#include <QTreeWidget>

namespace searchtree {

QString searchingText() {
    return QStringLiteral("正在搜索，请稍等……");
}

QString noHitText() {
    return QStringLiteral("未检索到你要查询的产品！");
}

QTreeWidgetItem* showMessage(QTreeWidget* tree, const QString& text) {
    tree->clear();
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setFlags(Qt::ItemIsEnabled);
    tree->addTopLevelItem(node);
    return node;
}

qint64 productId(const QTreeWidgetItem* product) {
    return product->data(0, Qt::UserRole).toLongLong();
}

} // namespace searchtree

SearchResultTree::~SearchResultTree() {
    qDeleteAll(groups_);
}

QTreeWidgetItem* SearchResultTree::kindNode(const QString& group, const QString& kind) {
    QTreeWidgetItem* groupNode = FindGroupNode(group);
    if (groupNode == nullptr) {
        groupNode = new QTreeWidgetItem(QStringList{group});
        groups_.append(groupNode);
        groupNodes_.insert(group, groupNode);
    }
    QTreeWidgetItem* node = FindChildNode(groupNode, kind);
    if (node == nullptr) {
        node = new QTreeWidgetItem(groupNode, QStringList{kind});
        kindNodes_[groupNode].insert(kind, node);
    }
    return node;
}

void SearchResultTree::addProduct(QTreeWidgetItem* kindNode, const QString& model, qint64 id,
                                  const QString& toolTip) {
    auto* node = new QTreeWidgetItem(kindNode, QStringList{model});
    node->setData(0, Qt::UserRole, id);
    node->setToolTip(0, toolTip);
}

QTreeWidgetItem* SearchResultTree::FindGroupNode(const QString& text) const {
    return groupNodes_.value(text);
}

QTreeWidgetItem* SearchResultTree::FindChildNode(QTreeWidgetItem* node, const QString& text) const {
    const auto kinds = kindNodes_.constFind(node);
    return kinds == kindNodes_.cend() ? nullptr : kinds->value(text);
}

void SearchResultTree::showIn(QTreeWidget* tree, bool noHitMessage) {
    tree->setUpdatesEnabled(false);
    tree->clear();
    if (!groups_.isEmpty()) {
        tree->addTopLevelItems(std::exchange(groups_, {}));
        groupNodes_.clear();
        kindNodes_.clear();
    } else if (noHitMessage) {
        searchtree::showMessage(tree, searchtree::noHitText());
    }
    tree->setUpdatesEnabled(true);
}
