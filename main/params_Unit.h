#pragma once

#include "listcore/ListContents.h"

#include "browse/CategoryFile.h"
#include "browse/KeywordSearch.h"
#include "main/BrowseState.h"

#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <memory>

class GradientPanel;
class SearchSession;
class SearchWorker;
class HtmlView;
class LinkLabel;
class PageCommands;
class ParamBrowser;
class ParamDb;
struct ProductOnPage;
class SplitterBar;
class TParamCompare;
class Tfrm_Select_Fields;
class Tfrm_DispositionList;
class WindowRestore;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QToolBox;
class QToolButton;
class QCheckBox;
class QTimer;
class QTreeView;
class QTreeWidget;
class QLabel;
class SearchResultModel;

// The main window: header, the group bar with the category tree and the search centre,
// the main view with the browsing pages, and the comparison panel below it.
class Tfrm_ts : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its start-up on the data files in the folder `dataDir`.
    explicit Tfrm_ts(const QString& dataDir, QWidget* parent = nullptr);
    ~Tfrm_ts() override;

    // Opens AppDir + name; on failure says "数据库打开失败！" and returns normally.
    void OpenDatabase(const QString& name);
    // A click in the category tree: the filter page of the selected leaf.
    void tv_tsListClick();
    // The page's product, as its add command brought it, as a new row of the comparison.
    void AddCurrentToCompare(const ProductOnPage& page);
    // The configuration list: the page's product (category mode: the category and the
    // model chosen in "value2"; search mode: the selected hit) added to the list window,
    // which is shown beside the main window first.
    void AddCurrentToList(const ProductOnPage& page);
    // A click in the search centre's result tree, on its selected node.
    void tv_SearchClick();

    // What the window shows: the kind, its columns, the saved filter page, the mode.
    const BrowseState& browseState() const { return state; }

    PageCommands& commands() { return *commands_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BrowseState state;

    // Header.
    GradientPanel* pnl_Head = nullptr;
    QLabel* img_SerialName = nullptr;
    QLabel* img_RightSign = nullptr;
    // Group bar.
    QToolBox* RzGroupBar1 = nullptr;
    QWidget* RzGroup1 = nullptr;
    QWidget* RzGroup2 = nullptr;
    QTreeWidget* tv_tsList = nullptr;
    QSplitter* Splitter1 = nullptr;
    // Main view and comparison panel.
    HtmlView* WB = nullptr;
    SplitterBar* Splitter2 = nullptr;
    QFrame* pnl_Compare = nullptr;
    QWidget* pnl_Head_Compare = nullptr;
    QLabel* btn_Close_Compare = nullptr;
    QFrame* RzToolbar1 = nullptr;
    QToolButton* btn_Clear_Compare = nullptr;
    QToolButton* btn_SetFields = nullptr;
    QToolButton* btn_DiffOnly = nullptr;
    QToolButton* btn_Transpose = nullptr;
    HtmlView* wb_Compare = nullptr;
    std::unique_ptr<TParamCompare> ParamCompare;
    // The field chooser, kept hidden for the whole run.
    Tfrm_Select_Fields* frm_Select_Fields = nullptr;
    // The configuration list window, made hidden at start-up.
    Tfrm_DispositionList* frm_DispositionList = nullptr;
    // Takes the main window out of the maximised state before the list window is placed.
    WindowRestore* listWindowRestore_ = nullptr;
    // Search centre.
    QWidget* pnl_Search = nullptr;
    QFrame* RzPanel2 = nullptr;
    QLineEdit* edt_Search = nullptr;
    LinkLabel* btn_Search = nullptr;
    // "边输边搜": when checked, the search runs a short pause after each change of the keyword.
    QCheckBox* chk_SearchAsYouType = nullptr;
    QFrame* RzSeparator1 = nullptr;
    QFrame* RzPanel1 = nullptr;
    LinkLabel* btn_SelUnSelAll = nullptr;
    QListWidget* chk_Search = nullptr;
    QFrame* RzPanel3 = nullptr;
    QLabel* lbl_SearchResult = nullptr; // "检索结果：", with the number of hits as its tooltip
    QTreeView* tv_Search = nullptr;
    SearchResultModel* searchResults_ = nullptr; // the model tv_Search shows

    void BeginBusy();
    void EndBusy();
    void FillSearchScope();
    void LoadFieldList(const QString& table, bool convert);

    void RzGroup1Open();
    void RzGroup2Open();
    void FormResize();
    void RzPanel2Resize();

    // Append the page's parameter names, and its values (a drop-down row gives its chosen
    // value), from the page read once for the whole addition.
    static void ReadFieldNames(const ProductOnPage& page, QStringList& list);
    static void ReadFieldValues(const ProductOnPage& page, QStringList& list);
    // Shows the list window beside the main window, then runs `then` (the list's change),
    // once the main window has left the maximised state.
    void ShowListWindow(std::function<void()> then);
    // The list window's ties to the data: the lookup of the products of an opened list, and
    // the compatibility rules of compat.lst (its bad lines told once).
    void setUpListWindow();
    // The product the list takes: what the data holds of it (id, reference price,
    // parameters) with its kind and model.
    ListItem listedItem(const QString& kind, const QString& model, const ProductOnPage& page,
                        std::optional<qint64> searchId);

    // The comparison panel's handlers.
    void btn_Clear_CompareClick();
    void btn_SetFieldsClick();
    void btn_Close_CompareClick();
    void pnl_Head_CompareResize();
    // "只看差异" turned on or off.
    void btn_DiffOnlyClick();
    void btn_TransposeClick();

    // The search centre: the keyword edit changed, a key went down in it (Enter searches),
    // "立即检索", the select-all label, the user checked or unchecked scope entry `index`.
    void edt_SearchChange();
    void edt_SearchKeyDown(int key);
    void btn_SearchClick();
    void btn_SelUnSelAllClick();
    void chk_SearchChange(int index, Qt::CheckState state);

    void buildLayout();
    // The search centre's tree rules and signals.
    void wireSearchPanel();
    // The pause after a change of the keyword has passed: the search, when "边输边搜" is
    // checked and there is a keyword and a scope; refusals are not shown for it.
    void searchAsTyped();
    // The running search: the next kinds to the worker, their hits back from it, the end.
    void searchNextKind();
    void kindsSearched(const QList<std::shared_ptr<const KindHits>>& found, const QString& failure);
    void finishSearch(const QString& failure);
    // Empties the comparison and resets the field chooser: a comparison never outlives
    // the kind it was made for.
    void clearComparison();
    QWidget* buildHeader();
    QFrame* buildComparePanel();
    static void setUpView(HtmlView* view);
    // Shows the chosen columns (and, with "只看差异" on, only the differing ones).
    void applyFieldChoice();
    QStringList checkedFields() const;
    QWidget* buildSearchPanel();
    void FormCreate(const QString& dataDir);
    void FormClose();
    void groupOpened(int index);
    // Empties the main view and switches between browsing and searching.
    void enterMode(bool searchMode);
    // A view's renderer process ended: the comparison is built again, the user told once.
    void watchRenderers();
    void rendererEnded(HtmlView* view);

    ParamDb& Query() { return *db_; }
    ParamBrowser& browser() { return *browser_; }

    std::unique_ptr<ParamDb> db_;
    std::unique_ptr<ParamBrowser> browser_;
    std::unique_ptr<PageCommands> commands_;
    // The category tree as read from the category file.
    CategoryTree categories_;
    std::unique_ptr<SearchSession> search_;
    // The keyword of the search whose hits the result tree holds, marked on their pages.
    QString hitsKeyword_;
    std::unique_ptr<SearchWorker> searchWorker_;
    QTimer* typingPause_ = nullptr; // for "边输边搜"
};
