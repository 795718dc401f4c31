/*
 * Lets the user pick one of several products that share a model. Each product gets a row with the
 * model, the given columns' values and its unit price. Activating a row or pressing the add button
 * accepts the dialog. chosen() gives the current row's index, which is the product's index in the
 * list passed in.
 */
#include "main/ProductChooserDialog.h"

#include "listcore/Money.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString priceText(const ListItem& product) {
    const std::optional<Fen> price = parsePrice(product.price);
    // An item whose price text parsePrice rejects shows as unpriced instead of blank.
    return price ? formatFen(*price) : QStringLiteral("未定价");
}

} // namespace

ProductChooserDialog::ProductChooserDialog(QWidget* parent, const QList<ListItem>& products,
                                           const QStringList& columns, const QStringList& captions)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlg_ChooseProduct"));
    setWindowTitle(QStringLiteral("选择产品"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("所选的型号有 %1 个产品，请选择加入配置单的一个(&P)：")
                                 .arg(products.size()),
                             this);
    layout->addWidget(label);

    tv_Products = new QTreeWidget(this);
    tv_Products->setObjectName(QStringLiteral("tv_Products"));
    tv_Products->setRootIsDecorated(false);
    tv_Products->setAllColumnsShowFocus(true);
    // The headers are the model, the captions and the price, so captions must line up with columns
    // for each value to sit under its heading.
    tv_Products->setHeaderLabels(QStringList{QStringLiteral("型号")} + captions +
                                 QStringList{QStringLiteral("单价(元)")});
    for (const ListItem& product : products) {
        QStringList cells{product.model};
        for (const QString& column : columns) {
            cells << product.values.value(column);
        }
        cells << priceText(product);
        auto* row = new QTreeWidgetItem(tv_Products, cells);
        // Only the last cell, the price, is right-aligned.
        row->setTextAlignment(int(cells.size()) - 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first row starts current, so accepting at once chooses product 0; with no products
    // nothing is current and chosen() gives -1.
    tv_Products->setCurrentItem(tv_Products->topLevelItem(0));
    tv_Products->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tv_Products->setMinimumWidth(360);
    label->setBuddy(tv_Products);
    layout->addWidget(tv_Products);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* add = buttons->button(QDialogButtonBox::Ok);
    add->setText(QStringLiteral("加入配置单"));
    add->setObjectName(QStringLiteral("btn_ChooseProduct"));
    add->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row, by double-click or Enter, accepts the dialog just as the add button does.
    connect(tv_Products, &QTreeWidget::itemActivated, this, &QDialog::accept);
    tv_Products->setFocus();
}

int ProductChooserDialog::chosen() const {
    return tv_Products->indexOfTopLevelItem(tv_Products->currentItem());
}
