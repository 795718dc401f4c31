#pragma once

#include "browse/CategoryFile.h"
#include "listcore/ListContents.h"
#include "main/SearchCentre.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ComparePanel;
class GradientPanel;
class HtmlView;
class PageCommands;
class ParamBrowser;
class ParamDb;
class ImportDataDialog;
class MessageBoxes;
class QLabel;
class QToolButton;
class QSplitter;
class QToolBox;
class QTreeWidget;
class SearchCentre;
class SearchIndexKeeper;
class SplitterBar;
class Tfrm_DispositionList;
class Tfrm_Select_Fields;
class WindowRestore;
struct ProductOnPage;

// How a main window is made; the program's start decides it.
struct MainWindowOptions {
    // Whether the window makes an index of its data file at start for the keyword search
    // (the program does; windows made by tests search through the database unless a test
    // asks for the index).
    bool searchIndex = false;
};

// The main window: header, the group bar with the category tree and the search centre,
// the main view with the browsing pages, and the comparison panel below it. It builds the
// panels and connects them; the configuration list window and the field chooser are its
// children.
class Tfrm_ts : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its start-up on the data files in the folder `dataDir`.
    // The window and its panels and windows tell the user through `boxes`, which outlives
    // the window.
    Tfrm_ts(const QString& dataDir, MessageBoxes& boxes, MainWindowOptions options = {},
            QWidget* parent = nullptr);
    ~Tfrm_ts() override;

    // At start: offers the list a run that did not end normally left, and shows the list
    // window when the user takes it.
    void restoreListOfLastRun();

protected:
    // The program ends with this window: a quote with changes not yet saved is given up
    // only when the user agrees.
    void closeEvent(QCloseEvent* event) override;

public:

    // The folder of the data files, ending in exactly one "/".
    const QString& dataDir() const { return dataDir_; }
    // Opens dataDir + name; on failure says "数据库打开失败！" and returns normally.
    void OpenDatabase(const QString& name);
    // A click in the category tree: the filter page of the selected leaf.
    void tv_tsListClick();
    // The page's product, as its add command brought it, as a new row of the comparison.
    void AddCurrentToCompare(const ProductOnPage& page);
    // The configuration list: the page's product (category mode: the category and the
    // model chosen in "value2"; search mode: the hit the page shows) added to the list
    // window, which is shown beside the main window first.
    void AddCurrentToList(const ProductOnPage& page);

    // True while the search centre is open (its hits are what the page's buttons add).
    bool searchMode() const { return searchMode_; }

private:
    void buildLayout();
    QWidget* buildHeader();
    // "导入数据…": the import dialog, made on first use and kept (not modal).
    void act_ImportDataClick();
    void connectPanels();
    void FormCreate(const QString& dataDir);
    void BeginBusy();
    void EndBusy();
    // Ctrl+F: opens the search centre and focuses its keyword edit.
    void findKeyword();
    void groupOpened(int index);
    void RzGroup1Open();
    void RzGroup2Open();
    // Empties the main view and switches between browsing and searching.
    void enterMode(bool searchMode);
    // A product node of the search centre's result tree was clicked: its page, with the
    // search's keyword marked.
    void showHit(const QString& kind, qint64 id, const QString& keyword);
    // Empties the comparison: a comparison never outlives the kind it was made for.
    void clearComparison();
    // Shows the list window beside the main window, then runs `then` (the list's change),
    // once the main window has left the maximised state.
    void ShowListWindow(std::function<void()> then);
    // The quote widened or narrowed the list window (its extra width was `previousExtra`):
    // the two windows, when they stand side by side where the program put them, are placed
    // side by side again.
    void listWindowWidthChanged(int previousExtra);
    // The list window's ties to the data: the lookup of the products of an opened list, and
    // the compatibility rules of compat.lst (its bad lines told once).
    void setUpListWindow();
    // A view's renderer process ended (its document is back): the user is told once.
    void rendererEnded();
    // The model chosen on the page, or nothing after telling the user "请选择产品型号！".
    std::optional<QString> chosenModel(const std::optional<QString>& model);
    // The item the page's "添加到配置单" adds for `kind` and `model` (the hit `searchId` in
    // search mode). With the quote on, a page whose choices leave several products asks
    // which one (ProductChooserDialog); nothing when the user declines.
    std::optional<ListItem> listItemToAdd(const QString& kind, const QString& model,
                                          const ProductOnPage& page,
                                          std::optional<qint64> searchId);
    // The product of `products` (several of `kind`) the user picks in the chooser; none
    // when the user declines.
    std::optional<ListItem> chosenProduct(const QString& kind, const QList<ListItem>& products);

    bool searchMode_ = false;
    // The hit whose product the main view shows in search mode (none before the first).
    std::optional<SearchCentre::SelectedHit> shownHit_;
    const MainWindowOptions options_;
    MessageBoxes& boxes_;
    QString dataDir_;

    // Header.
    GradientPanel* pnl_Head = nullptr;
    QLabel* img_SerialName = nullptr;
    QLabel* img_RightSign = nullptr;
    // "数据": the menu of the data set, with "导入数据…".
    QToolButton* btn_Data = nullptr;
    ImportDataDialog* frm_ImportData = nullptr;
    // Group bar.
    QToolBox* RzGroupBar1 = nullptr;
    QWidget* RzGroup1 = nullptr;
    QWidget* RzGroup2 = nullptr;
    QTreeWidget* tv_tsList = nullptr;
    QSplitter* Splitter1 = nullptr;
    SearchCentre* pnl_Search = nullptr;
    // Main view and comparison panel.
    HtmlView* WB = nullptr;
    SplitterBar* Splitter2 = nullptr;
    ComparePanel* pnl_Compare = nullptr;
    // The field chooser, kept hidden for the whole run.
    Tfrm_Select_Fields* frm_Select_Fields = nullptr;
    // The configuration list window, made hidden at start-up.
    Tfrm_DispositionList* frm_DispositionList = nullptr;
    // The widget that had the focus before Ctrl+F, which Escape in the keyword edit gives it
    // back to.
    QPointer<QWidget> focusBeforeFind_;
    // Takes the main window out of the maximised state before the list window is placed.
    WindowRestore* listWindowRestore_ = nullptr;

    ParamDb& Query() { return *db_; }
    ParamBrowser& browser() { return *browser_; }

    std::unique_ptr<ParamDb> db_;
    std::unique_ptr<ParamBrowser> browser_;
    PageCommands* commands_ = nullptr;
    // The category tree as read from the category file.
    CategoryTree categories_;
    // The index of the data file for the keyword search (null without one).
    SearchIndexKeeper* indexKeeper_ = nullptr;
};
