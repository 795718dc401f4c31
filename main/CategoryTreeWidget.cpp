/*
 * Copies a CategoryTree of nested nodes into QTreeWidgetItems, recursing depth first so that
 * sibling order is kept, and reads back the texts of the items without children. The overload
 * taking lines builds the tree, shows it, and only then reports a build error.
 */
#include "main/CategoryTreeWidget.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

void addChildren(QTreeWidgetItem* item, const QList<CategoryNode>& children) {
    for (const CategoryNode& child : children) {
        // Constructing the item with a parent appends it under that parent, so the widget owns it
        // and the input order is kept.
        auto* childItem = new QTreeWidgetItem(item, {child.text});
        addChildren(childItem, child.children);
    }
}

void addLeafTexts(const QTreeWidgetItem* item, QStringList& leaves) {
    // An item without children is a leaf even at the top level, so a flat tree yields every
    // top-level text.
    if (item->childCount() == 0) {
        leaves.append(item->text(0));
        return;
    }
    for (int i = 0; i < item->childCount(); ++i) {
        addLeafTexts(item->child(i), leaves);
    }
}

} // namespace

void fillCategoryTree(QTreeWidget* tree, const CategoryTree& categories) {
    // clear deletes the previous items before the new ones are added.
    tree->clear();
    for (const CategoryNode& node : categories.roots) {
        auto* item = new QTreeWidgetItem(tree, {node.text});
        addChildren(item, node.children);
    }
}

void fillCategoryTree(QTreeWidget* tree, const QList<CategoryLine>& lines) {
    const CategoryTree categories = buildCategoryTree(lines);
    fillCategoryTree(tree, categories);
    // The check comes after filling, so the entries built before the bad line are already shown
    // when the exception leaves.
    if (!categories.error.isEmpty()) {
        throw CategoryFileError(categories.error.toStdString());
    }
}

void loadCategoryTree(QTreeWidget* tree, const QString& path) {
    fillCategoryTree(tree, readCategoryFile(path));
}

QStringList leafTexts(const QTreeWidget* tree) {
    QStringList leaves;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        addLeafTexts(tree->topLevelItem(i), leaves);
    }
    return leaves;
}
