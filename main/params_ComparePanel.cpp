// The main window's comparison panel: adding the page's product to the comparison table,
// the panel's look and its handlers.
#include "main/params_Unit.h"

#include "widgets/GradientPanel.h"
#include "platform/view/HtmlView.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/dialogs/ModalDialogs.h"
#include "widgets/PanelPictures.h"
#include "widgets/Placement.h"
#include "main/ProductOnPage.h"
#include "compare/Select_Fields_Unit.h"
#include "widgets/SplitterBar.h"
#include "compare/uParamCompare.h"
#include "widgets/WindowColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* makeToolButton(const QString& caption, const QIcon& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QFrame* Tfrm_ts::buildComparePanel() {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("pnl_Compare"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(158);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    pnl_Head_Compare = new GradientPanel(kLightBlue, Qt::white, panel);
    pnl_Head_Compare->setObjectName(QStringLiteral("pnl_Head_Compare"));
    pnl_Head_Compare->setFixedHeight(24);
    auto* caption = new QLabel(QStringLiteral("参数比较"), pnl_Head_Compare);
    btn_Close_Compare = new QLabel(pnl_Head_Compare);
    btn_Close_Compare->setObjectName(QStringLiteral("btn_Close_Compare"));
    btn_Close_Compare->setPixmap(panelpictures::closeMark());
    btn_Close_Compare->setFixedSize(18, 18);
    btn_Close_Compare->setCursor(Qt::PointingHandCursor);
    btn_Close_Compare->installEventFilter(this);
    // The caption 6 pixels in and 5 down; the close mark 2 pixels from the right edge,
    // centred in the strip's height.
    placeAtBothEnds(pnl_Head_Compare, caption, 6, 5, btn_Close_Compare, 2, Qt::AlignVCenter);
    layout->addWidget(pnl_Head_Compare);

    RzToolbar1 = new QFrame(panel);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setFixedHeight(29);
    RzToolbar1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* tools = new QHBoxLayout(RzToolbar1);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    btn_Clear_Compare =
        makeToolButton(QStringLiteral("清空"), panelpictures::clearIcon(), RzToolbar1);
    btn_SetFields =
        makeToolButton(QStringLiteral("设置字段"), panelpictures::fieldsIcon(), RzToolbar1);
    btn_DiffOnly =
        makeToolButton(QStringLiteral("只看差异"), panelpictures::differencesIcon(), RzToolbar1);
    btn_Transpose =
        makeToolButton(QStringLiteral("转置"), panelpictures::transposeIcon(), RzToolbar1);
    btn_Transpose->setObjectName(QStringLiteral("btn_Transpose"));
    btn_Transpose->setCheckable(true);
    btn_Clear_Compare->setObjectName(QStringLiteral("btn_Clear_Compare"));
    btn_SetFields->setObjectName(QStringLiteral("btn_SetFields"));
    btn_DiffOnly->setObjectName(QStringLiteral("btn_DiffOnly"));
    btn_DiffOnly->setCheckable(true);
    tools->addWidget(btn_Clear_Compare);
    tools->addWidget(btn_SetFields);
    tools->addWidget(btn_DiffOnly);
    tools->addWidget(btn_Transpose);
    tools->addStretch(1);
    layout->addWidget(RzToolbar1);

    wb_Compare = new HtmlView(panel);
    wb_Compare->setObjectName(QStringLiteral("wb_Compare"));
    setUpView(wb_Compare);
    layout->addWidget(wb_Compare, 1);

    connect(btn_Clear_Compare, &QToolButton::clicked, this, [this] { btn_Clear_CompareClick(); });
    connect(btn_SetFields, &QToolButton::clicked, this, [this] { btn_SetFieldsClick(); });
    connect(btn_DiffOnly, &QToolButton::clicked, this, [this] { btn_DiffOnlyClick(); });
    connect(btn_Transpose, &QToolButton::clicked, this, [this] { btn_TransposeClick(); });
    return panel;
}

void Tfrm_ts::AddCurrentToCompare(const ProductOnPage& page) {
    if (!page.hasTable) {
        throw HtmlError(QStringLiteral("页面上没有参数表").toStdString());
    }
    if (!state.SearchMode && (!page.model || *page.model == QStringLiteral("所有"))) {
        messageBoxes().show(this, QStringLiteral("信息"), QStringLiteral("请选择产品型号！"),
                            MessageBoxes::Icon::Error);
        return;
    }
    QStringList values;
    ReadFieldValues(page, values);
    QStringList names;
    ReadFieldNames(page, names);
    frm_Select_Fields->LoadFields(names);
    if (!ParamCompare->HasTable()) {
        // The first product of a table: the user chooses the columns (OK or not).
        execModal(*frm_Select_Fields);
        ParamCompare->CreateTable(names);
    }
    ParamCompare->AddRowAndShowFields(values, checkedFields());
    if (btn_DiffOnly->isChecked()) {
        ParamCompare->ShowDifferences(true);
    }
    Splitter2->show();
    pnl_Compare->show();
}

void Tfrm_ts::ReadFieldNames(const ProductOnPage& page, QStringList& list) {
    list << page.names;
}

void Tfrm_ts::ReadFieldValues(const ProductOnPage& page, QStringList& list) {
    list << page.values;
}

QStringList Tfrm_ts::checkedFields() const {
    QStringList checked;
    frm_Select_Fields->GetCheckedFields(checked);
    return checked;
}

void Tfrm_ts::applyFieldChoice() {
    ParamCompare->ShowFields(checkedFields());
    if (btn_DiffOnly->isChecked()) {
        ParamCompare->ShowDifferences(true);
    }
}

void Tfrm_ts::btn_Clear_CompareClick() {
    try {
        ParamCompare->Clear();
    } catch (const std::exception& e) {
        reportError(this, e);
    }
}

void Tfrm_ts::btn_SetFieldsClick() {
    try {
        if (execModal(*frm_Select_Fields) == QDialog::Accepted) {
            applyFieldChoice();
        }
    } catch (const std::exception& e) {
        reportError(this, e);
    }
}

void Tfrm_ts::btn_DiffOnlyClick() {
    try {
        if (btn_DiffOnly->isChecked()) {
            ParamCompare->ShowDifferences(true);
        } else {
            // Exactly the table of the chosen columns again, without marks.
            ParamCompare->ShowDifferences(false);
            ParamCompare->ShowFields(checkedFields());
        }
    } catch (const std::exception& e) {
        reportError(this, e);
    }
}

// Parameters as rows and products as columns, or back; the layout stays for the next
// tables until the button is clicked again.
void Tfrm_ts::btn_TransposeClick() {
    try {
        ParamCompare->SetTransposed(btn_Transpose->isChecked());
    } catch (const std::exception& e) {
        reportError(this, e);
    }
}

void Tfrm_ts::clearComparison() {
    ParamCompare->Clear();
    frm_Select_Fields->ClearFields();
    btn_DiffOnly->setChecked(false);
}

void Tfrm_ts::btn_Close_CompareClick() {
    pnl_Compare->hide();
}

// The strip's layout keeps the close mark at its right end, 2 pixels from the edge and
// centred in its height; this places it at once, without waiting for the layout's turn.
void Tfrm_ts::pnl_Head_CompareResize() {
    pnl_Head_Compare->layout()->activate();
}
