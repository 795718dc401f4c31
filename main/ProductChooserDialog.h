#pragma once

#include "listcore/ListContents.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QTreeWidget;

// Asks which of several products a page's choices leave goes into the list: a row for each
// with its model, the values that tell the products apart and its price. Enter or a
// double-click adds the highlighted one; Escape adds nothing.
class ProductChooserDialog : public QDialog {
    Q_OBJECT
public:
    // `columns`: the stored names of the columns that tell `products` apart, `captions`
    // their captions.
    ProductChooserDialog(QWidget* parent, const QList<ListItem>& products,
                         const QStringList& columns, const QStringList& captions);

    // The index in `products` of the highlighted row.
    int chosen() const;

private:
    QTreeWidget* tv_Products = nullptr;
};
