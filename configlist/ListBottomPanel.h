#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

// The list window's bottom panel ("pnl_Bottom"): the buttons "清空(&C)", "打印(&P)" and
// "导出(&E)", and above them, in a small top strip, the list's own work: "报价" (the list
// as a quote), "保存(&S)" and "打开(&O)", and with the quote "价格表…", "店铺信息…" and
// "打印兼容提示". It owns its controls and tells the window by
// signals what the user asked for.
class ListBottomPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListBottomPanel(QWidget* parent = nullptr);

    // Checks or clears "报价" (as the user would: the window hears of it).
    void setQuoteChecked(bool checked);
    // "打印(&P)" is off while a print runs: one print at a time.
    void setPrintEnabled(bool enabled);
    // The quote's own work ("价格表…", "店铺信息…", "打印兼容提示") shows with the quote only.
    void setQuoteShown(bool shown);

signals:
    void clearClicked();
    void printClicked();
    void exportClicked();
    void saveClicked();
    void openClicked();
    void priceListClicked();
    void shopInfoClicked();
    // "打印兼容提示" ticked or not.
    void printWarningsToggled(bool checked);
    // "报价" turned on or off.
    void quoteToggled(bool checked);

private:
    QPushButton* btn_ClearList = nullptr;
    QPushButton* btn_Print = nullptr;
    QPushButton* btn_Export = nullptr;
    QPushButton* btn_Save = nullptr;
    QPushButton* btn_Open = nullptr;
    QPushButton* btn_PriceList = nullptr;
    QPushButton* btn_ShopInfo = nullptr;
    QCheckBox* chk_PrintWarnings = nullptr;
    QCheckBox* chk_Quote = nullptr;
};
