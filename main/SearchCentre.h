#pragma once

#include "browse/CategoryFile.h"
#include "browse/DisplayNames.h"
#include "browse/KindHits.h"
#include "browse/ProductFit.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LinkLabel;
class MessageBoxes;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QTreeView;
class SearchController;
class SearchIndexKeeper;
class SearchResultModel;

// The search centre ("检索中心"): the keyword edit and its link "立即检索", "边输边搜", the
// search scope with its select-all label, and the result tree. It runs the keyword search
// over the checked kinds (SearchController) and tells the window what happened by signals.
class SearchCentre : public QWidget {
    Q_OBJECT
public:
    // Refusals and failures are told through `boxes`.
    explicit SearchCentre(MessageBoxes& boxes, QWidget* parent = nullptr);
    ~SearchCentre() override;

    // The kinds of the category file: the scope lists each, checked, and the hits are shown
    // under their groups.
    void setCategories(const CategoryTree& categories);
    // Where the searches read.
    void setDatabasePath(const QString& path);
    void setDisplayNames(DisplayNames names);
    // The searches use the index of `keeper` once it is ready; it must outlive this.
    void setIndexKeeper(const SearchIndexKeeper* keeper);
    // What a kind's products must fit, for "只看兼容" (unset: every kind is tied to nothing).
    void setFitSource(std::function<ProductFit(const QString& kind)> source) {
        fitSource_ = std::move(source);
    }

    // What tells a hit from the other hits of its model, for its tooltip
    // (SearchResultModel::TwinTexts).
    void setTwinTexts(std::function<QString(const QString& kind, qint64 id,
                                            const QList<qint64>& others)> texts);

    // The product node selected in the result tree.
    struct SelectedHit {
        QString kind;
        QString model;
        qint64 id = 0;
    };
    std::optional<SelectedHit> selectedHit() const;

    SearchController& controller() { return *controller_; }

    // The keyboard's way in: the keyword edit takes the focus with its text selected.
    void focusKeyword();

signals:
    // A product node was clicked: its product's page is to be shown, `keyword` marked on it.
    void productChosen(const QString& kind, qint64 id, const QString& keyword);
    // A group or kind node was clicked: the kind may change with the next product.
    void kindNodeChosen();
    // Escape in the keyword edit while no search runs: the user leaves the edit.
    void keywordLeft();
    // A search started (true) or ended (false): the window keeps its other input off.
    void busyChanged(bool busy);
    // A search ended with `hits` products in the tree; `failure` is the text of the failure
    // that ended it, if one did (the user has been told).
    void searchFinished(qsizetype hits, const QString& failure);

private:
    void buildLayout();
    void wire();

    // The handlers: the keyword edit changed, a key went down in it (Enter searches),
    // "立即检索", the select-all label, the user checked or unchecked a scope entry, a
    // click in the result tree.
    void edt_SearchChange();
    void edt_SearchKeyDown(int key);
    void btn_SearchClick();
    void btn_SelUnSelAllClick();
    void chk_SearchChange();
    void tv_SearchClick();
    // The pause after a change of the keyword has passed: the search, when "边输边搜" is
    // checked and there is a keyword and a scope; refusals are not shown for it.
    void searchAsTyped();
    void searchEnded(const QList<std::shared_ptr<const KindHits>>& hits, const QString& failure);
    // The hits of a search in the tree, its first kind open.
    void showHits(const QList<std::shared_ptr<const KindHits>>& hits, const QString& failure);
    // The keyword changed: searching as the user types, a running search stops (its hits
    // are not shown) and an emptied edit empties the tree.
    void keywordTyped();
    // A search the user asked for cannot start: the box says why.
    void refuse(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QFrame* RzPanel2 = nullptr;
    QLineEdit* edt_Search = nullptr;
    LinkLabel* btn_Search = nullptr;
    // "边输边搜": when checked, the search runs a short pause after each change of the keyword.
    QCheckBox* chk_SearchAsYouType = nullptr;
    // "只看兼容": when checked, the hits of kinds tied to a listed product are only those
    // that fit; the other kinds keep theirs.
    QCheckBox* chk_SearchFitOnly = nullptr;
    QFrame* RzSeparator1 = nullptr;
    QFrame* RzPanel1 = nullptr;
    LinkLabel* btn_SelUnSelAll = nullptr;
    QListWidget* chk_Search = nullptr;
    QFrame* RzPanel3 = nullptr;
    QLabel* lbl_SearchResult = nullptr; // "检索结果：", with the number of hits as its tooltip
    QTreeView* tv_Search = nullptr;
    SearchResultModel* searchResults_ = nullptr; // the model tv_Search shows
    QTimer* typingPause_ = nullptr;              // for "边输边搜"
    MessageBoxes& boxes_;

    CategoryTree categories_;
    QString databasePath_;
    DisplayNames names_;
    // The keyword of the search running, then of the one whose hits the tree holds.
    QString keyword_;
    QString hitsKeyword_;
    // The running search was stopped by typing: its end shows nothing.
    bool superseded_ = false;
    SearchController* controller_ = nullptr;
    std::function<ProductFit(const QString& kind)> fitSource_;
};
