#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The search result tree of the search centre: group nodes (a kind's category) at the
// root, kind nodes under them, product nodes (a product's model) under those, or else a
// single message node.
namespace searchtree {

// The message nodes.
QString searchingText(); // "正在搜索，请稍等……"
QString noHitText();     // "未检索到你要查询的产品！"

// Replaces the nodes of `tree` by a single node with `text`, which cannot be selected, and
// gives it.
QTreeWidgetItem* showMessage(QTreeWidget* tree, const QString& text);

// The product's id, which a product node keeps as its data.
qint64 productId(const QTreeWidgetItem* product);

} // namespace searchtree

// The nodes of one search's results, made apart from the tree while the search runs and
// handed to it at the end, so that the tree is drawn once. Group and kind nodes are made
// when their first product arrives and are found again through tables, never by walking
// the nodes, so that filling stays linear in the number of products.
class SearchResultTree {
public:
    SearchResultTree() = default;
    // Deletes the nodes that were not handed to a tree.
    ~SearchResultTree();
    SearchResultTree(const SearchResultTree&) = delete;
    SearchResultTree& operator=(const SearchResultTree&) = delete;

    // The kind node `kind` under the group node `group`, made (with the group node when
    // that is new too) when there is none.
    QTreeWidgetItem* kindNode(const QString& group, const QString& kind);
    // Adds a product node under `kindNode`: text `model`, data `id`, tooltip `toolTip`.
    static void addProduct(QTreeWidgetItem* kindNode, const QString& model, qint64 id,
                           const QString& toolTip);

    // The group node with `text`; null when there is none.
    QTreeWidgetItem* FindGroupNode(const QString& text) const;
    // The kind node with `text` under the group node `node`; null when there is none.
    QTreeWidgetItem* FindChildNode(QTreeWidgetItem* node, const QString& text) const;

    bool isEmpty() const { return groups_.isEmpty(); }

    // Replaces the nodes of `tree` by the results, with the tree's drawing suspended
    // meanwhile; the nodes then belong to the tree. Without results the tree holds the
    // no-hit message, or nothing when `noHitMessage` is false.
    void showIn(QTreeWidget* tree, bool noHitMessage = true);

private:
    QList<QTreeWidgetItem*> groups_;
    QHash<QString, QTreeWidgetItem*> groupNodes_;
    QHash<const QTreeWidgetItem*, QHash<QString, QTreeWidgetItem*>> kindNodes_;
};
