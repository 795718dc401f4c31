#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class HtmlView;
class QPushButton;

// The configuration list window "配置单生成器": at most one product model per product kind.
// The program keeps the list (the items in order and the date line) and decides everything
// from that copy; the table "list" of the view's document shows it, changed only by scripts
// posted in order. Items are added from the main window; here the user deletes them by
// their links, clears the list, prints it and exports it. Closing the window only hides it;
// the user cannot size it.
class Tfrm_DispositionList : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_DispositionList(QWidget* parent = nullptr);
    ~Tfrm_DispositionList() override;

    // Loads the empty list, dated today in the system's short date format.
    void ResetList();
    // Appends the item; when `kind` is already in the list, asks whether to replace its
    // model ("%s已存在于配置单中，是否要替换？") and does so on Yes.
    void AddItem(const QString& kind, const QString& model);
    // The position (from 0) of the item whose kind is exactly `kind`, or -1.
    int FindItemRow(const QString& kind) const;
    // Rewrites the model of row `row`; the row keeps its kind and its place.
    void ReplaceItem(int row, const QString& kind, const QString& model);
    // Removes the row of `kind`; nothing when no row holds it.
    void DeleteItem(const QString& kind);
    void HideDeleteLinks();
    void ShowDeleteLinks();
    // The page header and footer of printouts, in the user's settings.
    void SetPageHeaderFooter(const QString& header, const QString& footer);
    void ResetPageHeaderFooter();

    // The items, in order: kind and model of each row.
    QList<QPair<QString, QString>> Items() const;
    // Loads the list again from the program's copy: the items and the date line. For a
    // document lost with the page's renderer.
    void RestoreList();

    // "清空(&C)", "打印(&P)", "导出(&E)", and the view's navigation requests (a delete link
    // deletes its item, and goes nowhere). The print returns once the dialog is answered;
    // the delete links come back and the standard page header and footer are written when
    // the printout is done.
    void btn_ClearListClick();
    void btn_PrintClick();
    void btn_ExportClick();
    void WBBeforeNavigate2(const QString& address, bool& cancel);

    // The file dialog of the export, behind a seam: returns the chosen file, or "" when
    // the user cancels. Tests answer it.
    using SaveFileDialog = std::function<QString(QWidget* parent, const QString& caption,
                                                 const QString& suggestedName)>;
    void setSaveFileDialog(SaveFileDialog dialog);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    QWidget* buildBottomPanel();
    void printList();
    // After a print, however it ended: the links back, the standard page header and footer
    // written, and the print's error (else the first error of these) told.
    void printEnded(const QString& printError);
    // The page's renderer process ended: the list is rebuilt and the user told once.
    void rendererEnded();
    // Runs a handler's work: errors end it with the error box, the window stays usable.
    void guarded(const std::function<void()>& work);

    HtmlView* WB = nullptr;
    QWidget* pnl_Bottom = nullptr;
    QPushButton* btn_ClearList = nullptr;
    QPushButton* btn_Print = nullptr;
    QPushButton* btn_Export = nullptr;

    SaveFileDialog saveFileDialog_;
    // The list as the user collected it: the date line's text and the items, in order.
    QString listDate_;
    QList<QPair<QString, QString>> kept_;
};
