#include "compare/Select_Fields_Unit.h"

#include "widgets/ItemRows.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSelectAll = QStringLiteral("全选(&A)");
const QString kUnselectAll = QStringLiteral("取消全选(&A)");

QPushButton* makeButton(const QString& name, const QString& caption, int width,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(width, 25);
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tfrm_Select_Fields::Tfrm_Select_Fields(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("选择显示字段"));
    setFixedSize(228, 246);

    // The list at 8, 8 (209 × 201); under it, 7 apart, "全选" at 48 and "确定" at 144.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 9, 5);
    layout->setSpacing(7);
    chk_Fields = new QListWidget(this);
    chk_Fields->setObjectName(QStringLiteral("chk_Fields"));
    chk_Fields->setFixedSize(209, 201);
    chk_Fields->setStyleSheet(roomyListStyle());
    layout->addWidget(chk_Fields, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addSpacing(40);
    btn_SelAll = makeButton(QStringLiteral("btn_SelAll"), kSelectAll, 91, this);
    buttons->addWidget(btn_SelAll);
    btn_OK = makeButton(QStringLiteral("btn_OK"), QStringLiteral("确定(&O)"), 75, this);
    buttons->addWidget(btn_OK);
    layout->addLayout(buttons);
    setTabOrder(chk_Fields, btn_OK);
    setTabOrder(btn_OK, btn_SelAll);

    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });
    connect(btn_SelAll, &QPushButton::clicked, this, [this] { btn_SelAllClick(); });
    connect(chk_Fields, &QListWidget::itemChanged, this, [this] {
        if (!changingMarks_) {
            chk_FieldsChange();
        }
    });
}

void Tfrm_Select_Fields::LoadFields(const QStringList& names) {
    if (chk_Fields->count() > 0) {
        return;
    }
    changingMarks_ = true;
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, chk_Fields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (chk_Fields->count() > 0) {
        chk_Fields->item(0)->setCheckState(Qt::Unchecked);
    }
    changingMarks_ = false;
}

void Tfrm_Select_Fields::ClearFields() {
    chk_Fields->clear();
}

void Tfrm_Select_Fields::GetCheckedFields(QStringList& list) const {
    for (int i = 0; i < chk_Fields->count(); ++i) {
        if (chk_Fields->item(i)->checkState() == Qt::Checked) {
            list << chk_Fields->item(i)->text();
        }
    }
}

bool Tfrm_Select_Fields::NoneChecked() const {
    return checkedCount() == 0;
}

void Tfrm_Select_Fields::btn_OKClick() {
    if (NoneChecked()) {
        setAllChecked(true);
    }
    accept();
}

void Tfrm_Select_Fields::btn_SelAllClick() {
    if (checkedCount() == chk_Fields->count()) {
        setAllChecked(false);
        btn_SelAll->setText(kSelectAll);
    } else {
        setAllChecked(true);
        btn_SelAll->setText(kUnselectAll);
    }
}

void Tfrm_Select_Fields::chk_FieldsChange() {
    btn_SelAll->setText(checkedCount() == chk_Fields->count() ? kUnselectAll : kSelectAll);
}

int Tfrm_Select_Fields::checkedCount() const {
    int count = 0;
    for (int i = 0; i < chk_Fields->count(); ++i) {
        count += chk_Fields->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    return count;
}

void Tfrm_Select_Fields::setAllChecked(bool checked) {
    changingMarks_ = true;
    for (int i = 0; i < chk_Fields->count(); ++i) {
        chk_Fields->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    changingMarks_ = false;
}
