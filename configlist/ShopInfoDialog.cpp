/*
 * Builds a form of three line edits prefilled from a ShopInfo, with OK and Cancel wired to accept
 * and reject. The caller reads the edited values back through shop(); the dialog itself stores
 * nothing.
 */
#include "configlist/ShopInfoDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each edit gets the object name passed in, so it can be found by name, and a minimum width of 280
// pixels.
QLineEdit* makeEdit(const char* name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(280);
    return edit;
}

} // namespace

ShopInfoDialog::ShopInfoDialog(QWidget* parent, const ShopInfo& shop) : QDialog(parent) {
    setObjectName(QStringLiteral("dlg_ShopInfo"));
    setWindowTitle(QStringLiteral("店铺信息"));
    auto* form = new QFormLayout(this);
    edt_ShopName = makeEdit("edt_ShopName", shop.name, this);
    edt_ShopAddress = makeEdit("edt_ShopAddress", shop.address, this);
    edt_ShopTelephone = makeEdit("edt_ShopTelephone", shop.telephone, this);
    form->addRow(QStringLiteral("店名："), edt_ShopName);
    form->addRow(QStringLiteral("地址："), edt_ShopAddress);
    form->addRow(QStringLiteral("电话："), edt_ShopTelephone);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btn_ShopOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    form->addRow(buttons);
    // OK and Cancel only close the dialog; nothing is checked, so blank fields come back as empty
    // strings.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Trimming here means a name typed as "  X " is returned as "X".
ShopInfo ShopInfoDialog::shop() const {
    return {edt_ShopName->text().trimmed(), edt_ShopAddress->text().trimmed(),
            edt_ShopTelephone->text().trimmed()};
}
