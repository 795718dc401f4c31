#pragma once

#include "listcore/ShopInfo.h"

#include <QDialog>

class QLineEdit;

// "店铺信息…": the shop's name, address and telephone, for the head of its quotes.
class ShopInfoDialog : public QDialog {
    Q_OBJECT
public:
    ShopInfoDialog(QWidget* parent, const ShopInfo& shop);

    // What the fields hold, blanks trimmed.
    ShopInfo shop() const;

private:
    QLineEdit* edt_ShopName = nullptr;
    QLineEdit* edt_ShopAddress = nullptr;
    QLineEdit* edt_ShopTelephone = nullptr;
};
