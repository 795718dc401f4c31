#pragma once

#include <QFrame>
#include <QStringList>

#include <memory>

class HtmlView;
class MessageBoxes;
class QLabel;
class QToolButton;
class TParamCompare;
class Tfrm_Select_Fields;

// The comparison panel ("参数比较") docked under the main view: its caption strip with the
// close mark, its tool bar (清空, 设置字段, 只看差异, 转置) and the comparison view with the
// table of the products added. It owns the table; the field chooser is the window's.
class ComparePanel : public QFrame {
    Q_OBJECT
public:
    // The comparison view's pages send `userAgent`; failures are told through `boxes`.
    ComparePanel(const QString& userAgent, MessageBoxes& boxes, QWidget* parent = nullptr);
    ~ComparePanel() override;

    // The dialog in which the user chooses the table's columns; must outlive the panel.
    void setFieldChooser(Tfrm_Select_Fields* chooser);

    // A product, with the parameter names and values its page shows, as a new row of the
    // table; the first product of a table lets the user choose the columns first. Shows
    // the panel.
    void addProduct(const QStringList& names, const QStringList& values);
    // Empties the comparison and resets the field chooser: a comparison never outlives the
    // kind it was made for.
    void clearComparison();

signals:
    // A product was added and the panel shown.
    void productAdded();
    // The comparison view's renderer process ended; the table has been built again.
    void rendererEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout(const QString& userAgent);
    // Shows the chosen columns (and, with "只看差异" on, only the differing ones).
    void applyFieldChoice();
    QStringList checkedFields() const;

    // The handlers of the tool bar and the close mark.
    void btn_Clear_CompareClick();
    void btn_SetFieldsClick();
    // "只看差异" turned on or off.
    void btn_DiffOnlyClick();
    void btn_TransposeClick();
    void btn_Close_CompareClick();

    QWidget* pnl_Head_Compare = nullptr;
    QLabel* btn_Close_Compare = nullptr;
    QFrame* RzToolbar1 = nullptr;
    QToolButton* btn_Clear_Compare = nullptr;
    QToolButton* btn_SetFields = nullptr;
    QToolButton* btn_DiffOnly = nullptr;
    QToolButton* btn_Transpose = nullptr;
    HtmlView* wb_Compare = nullptr;
    MessageBoxes& boxes_;
    std::unique_ptr<TParamCompare> ParamCompare;
    Tfrm_Select_Fields* frm_Select_Fields = nullptr;
};
