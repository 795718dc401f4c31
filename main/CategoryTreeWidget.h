#pragma once

#include "browse/CategoryFile.h"

#include <QStringList>

class QTreeWidget;

// The category tree shown in a tree widget.

// Replaces the entries of `tree` (one column) with those of `categories`, in order.
void fillCategoryTree(QTreeWidget* tree, const CategoryTree& categories);

// Fills `tree` with the tree of `lines` (buildCategoryTree). When a line's level does not
// fit, the entries made before it stay in the tree and this throws CategoryFileError
// naming the line.
void fillCategoryTree(QTreeWidget* tree, const QList<CategoryLine>& lines);

// Reads the category file at `path`, then fills `tree` with it. When the file cannot be
// read the tree is left as it was.
void loadCategoryTree(QTreeWidget* tree, const QString& path);

// Texts of the entries without children, in tree order.
QStringList leafTexts(const QTreeWidget* tree);
