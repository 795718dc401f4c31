#include "configlist/ListBottomPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(const QString& name, const QString& caption, int width,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(width, 25);
    return button;
}

// The top strip of the panel: 15 pixels, above the buttons that stand at 16.
constexpr int kStripHeight = 15;

// A flat button of the top strip, as wide as its caption.
QPushButton* makeStripButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) + 8);
    return button;
}

} // namespace

ListBottomPanel::ListBottomPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnl_Bottom"));
    setFixedHeight(45);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The buttons stand 16 pixels from the top, the first 9 from the left, 5 apart; they
    // keep their places whatever the panel's width. The list's own work (the quote, saving
    // and opening) stands above them in the panel's top strip, small, so that the panel
    // keeps its size and the list window its narrow width beside the main window.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(9, 1, 0, 4);
    rows->setSpacing(0);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(5);
    chk_Quote = new QCheckBox(QStringLiteral("报价"), this);
    chk_Quote->setObjectName(QStringLiteral("chk_Quote"));
    btn_Save = makeStripButton(QStringLiteral("btn_Save"), QStringLiteral("保存(&S)"), this);
    btn_Open = makeStripButton(QStringLiteral("btn_Open"), QStringLiteral("打开(&O)"), this);
    btn_PriceList = makeStripButton(QStringLiteral("btn_PriceList"), QStringLiteral("价格表…"), this);
    btn_ShopInfo = makeStripButton(QStringLiteral("btn_ShopInfo"), QStringLiteral("店铺信息…"), this);
    chk_PrintWarnings = new QCheckBox(QStringLiteral("打印兼容提示"), this);
    chk_PrintWarnings->setObjectName(QStringLiteral("chk_PrintWarnings"));
    setQuoteShown(false);
    for (QWidget* control : std::initializer_list<QWidget*>{
             chk_Quote, btn_Save, btn_Open, btn_PriceList, btn_ShopInfo, chk_PrintWarnings}) {
        control->setFixedHeight(kStripHeight);
        strip->addWidget(control);
    }
    strip->addStretch(1);
    rows->addLayout(strip);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    btn_ClearList = makeButton(QStringLiteral("btn_ClearList"), QStringLiteral("清空(&C)"), 56, this);
    btn_Print = makeButton(QStringLiteral("btn_Print"), QStringLiteral("打印(&P)"), 59, this);
    btn_Export = makeButton(QStringLiteral("btn_Export"), QStringLiteral("导出(&E)"), 59, this);
    for (QPushButton* button : {btn_ClearList, btn_Print, btn_Export}) {
        buttons->addWidget(button, 0, Qt::AlignTop);
    }
    buttons->addStretch(1);
    rows->addLayout(buttons);

    connect(btn_ClearList, &QPushButton::clicked, this, &ListBottomPanel::clearClicked);
    connect(btn_Print, &QPushButton::clicked, this, &ListBottomPanel::printClicked);
    connect(btn_Export, &QPushButton::clicked, this, &ListBottomPanel::exportClicked);
    connect(btn_Save, &QPushButton::clicked, this, &ListBottomPanel::saveClicked);
    connect(btn_Open, &QPushButton::clicked, this, &ListBottomPanel::openClicked);
    connect(btn_PriceList, &QPushButton::clicked, this, &ListBottomPanel::priceListClicked);
    connect(btn_ShopInfo, &QPushButton::clicked, this, &ListBottomPanel::shopInfoClicked);
    connect(chk_PrintWarnings, &QCheckBox::toggled, this, &ListBottomPanel::printWarningsToggled);
    connect(chk_Quote, &QCheckBox::toggled, this, &ListBottomPanel::quoteToggled);
}

void ListBottomPanel::setPrintEnabled(bool enabled) {
    btn_Print->setEnabled(enabled);
}

void ListBottomPanel::setQuoteChecked(bool checked) {
    chk_Quote->setChecked(checked);
}

void ListBottomPanel::setQuoteShown(bool shown) {
    for (QWidget* control : std::initializer_list<QWidget*>{btn_PriceList, btn_ShopInfo, chk_PrintWarnings}) {
        control->setVisible(shown);
    }
}
