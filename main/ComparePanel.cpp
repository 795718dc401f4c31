/*
 * Builds the comparison panel in code and routes its buttons to the TParamCompare that draws the
 * table in wb_Compare. addProduct loads the product's names into the shared field chooser, creates
 * the table for the first product, appends the row with the checked columns and reapplies the
 * difference filter. The tool bar handlers repeat those steps on demand. Button handlers catch
 * exceptions and report them through boxes_, while addProduct and clearComparison leave them to
 * the caller. setFieldChooser must run before any method that reads frm_Select_Fields.
 */
#include "main/ComparePanel.h"

#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "widgets/GradientPanel.h"
#include "widgets/PanelPictures.h"
#include "widgets/Placement.h"
#include "widgets/WindowColours.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* makeToolButton(const QString& name, const QString& caption, const QIcon& icon,
                            QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

ComparePanel::ComparePanel(const QString& userAgent, MessageBoxes& boxes, QWidget* parent)
    : QFrame(parent), boxes_(boxes) {
    setObjectName(QStringLiteral("pnl_Compare"));
    buildLayout(userAgent);
    // Created after buildLayout because it needs the view that the layout makes.
    ParamCompare = std::make_unique<TParamCompare>(*wb_Compare);
    // The view says so from the event loop (queued), never inside another handler.
    connect(wb_Compare, &HtmlView::rendererEnded, this, [this] {
        try {
            ParamCompare->Rebuild();
        } catch (const std::exception& e) {
            boxes_.reportError(window(), e);
        }
        // Emitted whether or not the rebuild succeeded.
        emit rendererEnded();
    });
}

ComparePanel::~ComparePanel() = default;

void ComparePanel::buildLayout(const QString& userAgent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The layout shares this fixed height among the 24-pixel caption strip, the 29-pixel tool bar
    // and the view, which takes what is left through its stretch of 1.
    setFixedHeight(158);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    pnl_Head_Compare = new GradientPanel(kLightBlue, Qt::white, this);
    pnl_Head_Compare->setObjectName(QStringLiteral("pnl_Head_Compare"));
    pnl_Head_Compare->setFixedHeight(24);
    auto* caption = new QLabel(QStringLiteral("参数比较"), pnl_Head_Compare);
    btn_Close_Compare = new QLabel(pnl_Head_Compare);
    btn_Close_Compare->setObjectName(QStringLiteral("btn_Close_Compare"));
    btn_Close_Compare->setPixmap(panelpictures::closeMark());
    btn_Close_Compare->setFixedSize(18, 18);
    btn_Close_Compare->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter turns a mouse release on it into the close
    // action.
    btn_Close_Compare->installEventFilter(this);
    // The caption 6 pixels in and 5 down; the close mark 2 pixels from the right edge,
    // centred in the strip's height.
    placeAtBothEnds(pnl_Head_Compare, caption, 6, 5, btn_Close_Compare, 2, Qt::AlignVCenter);
    layout->addWidget(pnl_Head_Compare);

    RzToolbar1 = new QFrame(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setFixedHeight(29);
    RzToolbar1->setFrameStyle(QFrame::NoFrame);
    auto* tools = new QHBoxLayout(RzToolbar1);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    btn_Clear_Compare = makeToolButton(QStringLiteral("btn_Clear_Compare"), QStringLiteral("清空"),
                                       panelpictures::clearIcon(), RzToolbar1);
    btn_SetFields = makeToolButton(QStringLiteral("btn_SetFields"), QStringLiteral("设置字段"),
                                   panelpictures::fieldsIcon(), RzToolbar1);
    btn_DiffOnly = makeToolButton(QStringLiteral("btn_DiffOnly"), QStringLiteral("只看差异"),
                                  panelpictures::differencesIcon(), RzToolbar1);
    // Checkable, so its state can be read as the current "only differences" mode by addProduct and
    // applyFieldChoice.
    btn_DiffOnly->setCheckable(true);
    btn_Transpose = makeToolButton(QStringLiteral("btn_Transpose"), QStringLiteral("转置"),
                                   panelpictures::transposeIcon(), RzToolbar1);
    btn_Transpose->setCheckable(true);
    tools->addWidget(btn_Clear_Compare);
    tools->addWidget(btn_SetFields);
    tools->addWidget(btn_DiffOnly);
    tools->addWidget(btn_Transpose);
    tools->addStretch(1);
    layout->addWidget(RzToolbar1);

    wb_Compare = new HtmlView(this);
    wb_Compare->setObjectName(QStringLiteral("wb_Compare"));
    wb_Compare->setUserAgent(userAgent);
    layout->addWidget(wb_Compare, 1);

    // Each lambda calls a private handler, which keeps the handlers out of the slot list.
    connect(btn_Clear_Compare, &QToolButton::clicked, this, [this] { btn_Clear_CompareClick(); });
    connect(btn_SetFields, &QToolButton::clicked, this, [this] { btn_SetFieldsClick(); });
    connect(btn_DiffOnly, &QToolButton::clicked, this, [this] { btn_DiffOnlyClick(); });
    connect(btn_Transpose, &QToolButton::clicked, this, [this] { btn_TransposeClick(); });
}

void ComparePanel::setFieldChooser(Tfrm_Select_Fields* chooser) {
    frm_Select_Fields = chooser;
}

void ComparePanel::addProduct(const QStringList& names, const QStringList& values) {
    // The chooser is loaded with this product's names on every add, before the table check, so it
    // always lists the current product's parameters.
    frm_Select_Fields->LoadFields(names);
    if (!ParamCompare->HasTable()) {
        // The first product of a table: the user chooses the columns (OK or not).
        execModal(*frm_Select_Fields);
        ParamCompare->CreateTable(names);
    }
    ParamCompare->AddRowAndShowFields(values, checkedFields());
    // A new row could add differences, so the filter is applied again while the button is on.
    if (btn_DiffOnly->isChecked()) {
        ParamCompare->ShowDifferences(true);
    }
    show();
    emit productAdded();
}

QStringList ComparePanel::checkedFields() const {
    QStringList checked;
    // The chooser fills an out-list, and an empty chooser gives an empty list.
    frm_Select_Fields->GetCheckedFields(checked);
    return checked;
}

void ComparePanel::applyFieldChoice() {
    ParamCompare->ShowFields(checkedFields());
    if (btn_DiffOnly->isChecked()) {
        ParamCompare->ShowDifferences(true);
    }
}

void ComparePanel::btn_Clear_CompareClick() {
    try {
        ParamCompare->Clear();
    } catch (const std::exception& e) {
        boxes_.reportError(window(), e);
    }
}

void ComparePanel::btn_SetFieldsClick() {
    try {
        // Cancelling the chooser leaves the table as it was.
        if (execModal(*frm_Select_Fields) == QDialog::Accepted) {
            applyFieldChoice();
        }
    } catch (const std::exception& e) {
        boxes_.reportError(window(), e);
    }
}

void ComparePanel::btn_DiffOnlyClick() {
    try {
        if (btn_DiffOnly->isChecked()) {
            ParamCompare->ShowDifferences(true);
        } else {
            // Exactly the table of the chosen columns again, without marks.
            ParamCompare->ShowDifferences(false);
            // Showing the chosen columns again brings back the columns that the difference filter
            // hid.
            ParamCompare->ShowFields(checkedFields());
        }
    } catch (const std::exception& e) {
        boxes_.reportError(window(), e);
    }
}

// Parameters as rows and products as columns, or back; the layout stays for the next
// tables until the button is clicked again.
void ComparePanel::btn_TransposeClick() {
    try {
        ParamCompare->SetTransposed(btn_Transpose->isChecked());
    } catch (const std::exception& e) {
        boxes_.reportError(window(), e);
    }
}

// Nothing is caught here, so the caller sees failures. setChecked does not emit clicked, so
// btn_DiffOnlyClick does not run. The transpose state is left as it is.
void ComparePanel::clearComparison() {
    ParamCompare->Clear();
    frm_Select_Fields->ClearFields();
    btn_DiffOnly->setChecked(false);
}

void ComparePanel::btn_Close_CompareClick() {
    hide();
}

bool ComparePanel::eventFilter(QObject* watched, QEvent* event) {
    // A release after a press on the mark reaches the label even outside it, because the label
    // holds the mouse, and the panel still hides.
    if (event->type() == QEvent::MouseButtonRelease && watched == btn_Close_Compare) {
        btn_Close_CompareClick();
    }
    // The event is passed on, not consumed, so the label still gets it.
    return QFrame::eventFilter(watched, event);
}
