#pragma once

#include "listcore/PriceList.h"

#include <QDialog>

#include <functional>

class PriceTableReader;
class QComboBox;
class MessageBoxes;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

// "价格表…": a price list brought in as the shop's prices. The file's first table is read
// (PriceTableReader); the user chooses from its header row the columns of the model, the
// price and, when there is one, the kind, sees the first rows, and how many products
// match, which models the data does not hold, which several kinds hold, and which prices
// are none. Nothing is kept before "导入", which keeps all matched prices in one change.
class PriceListDialog : public QDialog {
    Q_OBJECT
public:
    // The products the data holds for each of a set of models (trimmed).
    using ModelLookup =
        std::function<QHash<QString, QList<ProductOfModel>>(const QSet<QString>& models)>;

    // A failure to keep the prices is told through `boxes`.
    PriceListDialog(QWidget* parent, const QString& file, ModelLookup lookup, ShopPrices& prices,
                    MessageBoxes& boxes, const QString& tool = QString());
    ~PriceListDialog() override;

    // What the chosen columns come to now.
    const PriceListMatch& match() const { return match_; }

    void accept() override;

private:
    void tableRead(const PriceTable& table);
    void readFailed(const QString& why);
    void columnsChanged();
    void showPreview();

    QString fileName_;
    ModelLookup lookup_;
    ShopPrices& prices_;
    MessageBoxes& boxes_;
    PriceTableReader* reader_ = nullptr;
    PriceTable table_;
    // The models looked up last, and what the data holds of them.
    int lookedUpColumn_ = -1;
    QHash<QString, QList<ProductOfModel>> held_;
    PriceListMatch match_;

    QLabel* lbl_File = nullptr;
    QComboBox* cmb_Model = nullptr;
    QComboBox* cmb_Price = nullptr;
    QComboBox* cmb_Kind = nullptr;
    QTableWidget* tbl_Preview = nullptr;
    QLabel* lbl_Result = nullptr;
    QPlainTextEdit* txt_Details = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
