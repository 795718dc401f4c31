// The main window's search centre: the keyword edit and its link, the search scope with
// its select-all label, the keyword search over the checked kinds, and the result tree.
#include "main/params_Unit.h"

#include "browse/MatchingProducts.h"
#include "main/KeywordMarks.h"
#include "main/SearchIndexKeeper.h"
#include "main/SearchSession.h"
#include "main/SearchWorker.h"
#include "widgets/LinkLabel.h"
#include "platform/dialogs/MessageBoxes.h"
#include "main/ParamBrowser.h"
#include "platform/db/ParamDb.h"
#include "main/SearchResultModel.h"
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

const QString kSelectAll = QStringLiteral("全选");

// How long the keyword must stay unchanged before "边输边搜" searches it.
constexpr int kTypingPauseMs = 300;
const QString kUnselectAll = QStringLiteral("取消全选");

// The select-all label's Tag: 0 while every scope entry is checked (a click unchecks
// them all), 1 otherwise (a click checks them all).
constexpr int kAllChecked = 0;
constexpr int kNotAllChecked = 1;

// The label's state: "取消全选" and Tag 0 while all entries are checked, else "全选" and 1.
void showAllChecked(LinkLabel* label, bool all) {
    label->Tag = all ? kAllChecked : kNotAllChecked;
    label->setText(all ? kUnselectAll : kSelectAll);
    label->adjustSize();
}

void refuse(QWidget* parent, const QString& text) {
    messageBoxes().show(parent, QStringLiteral("信息"), text, MessageBoxes::Icon::Error);
}

// Hot tracking: the row under the mouse is drawn underlined in the highlight colour.
class HotTrackedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if ((option->state & QStyle::State_MouseOver) &&
            !(option->state & QStyle::State_Selected)) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text,
                                     option->palette.color(QPalette::Active, QPalette::Highlight));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Rows as tall as those of the category tree.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 17));
        return size;
    }
};

bool holds(const QModelIndex& ancestor, const QModelIndex& node) {
    for (QModelIndex p = node.parent(); p.isValid(); p = p.parent()) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

void Tfrm_ts::wireSearchPanel() {
    tv_Search->setItemDelegate(new HotTrackedRows(tv_Search));
    tv_Search->setMouseTracking(true);
    tv_Search->viewport()->setAttribute(Qt::WA_Hover);
    tv_Search->setExpandsOnDoubleClick(false);
    btn_SelUnSelAll->Tag = kAllChecked;

    connect(edt_Search, &QLineEdit::textChanged, this, [this] { edt_SearchChange(); });
    typingPause_ = new QTimer(this);
    typingPause_->setObjectName(QStringLiteral("typingPause"));
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(kTypingPauseMs);
    connect(typingPause_, &QTimer::timeout, this, [this] { searchAsTyped(); });
    const auto followTheKeyword = [this] {
        if (chk_SearchAsYouType->isChecked()) {
            typingPause_->start();
        } else {
            typingPause_->stop();
        }
    };
    connect(edt_Search, &QLineEdit::textChanged, this, followTheKeyword);
    connect(chk_SearchAsYouType, &QCheckBox::toggled, this, followTheKeyword);
    connect(btn_Search, &LinkLabel::clicked, this, [this] { btn_SearchClick(); });
    connect(btn_SelUnSelAll, &LinkLabel::clicked, this, [this] { btn_SelUnSelAllClick(); });
    // The program's own changes of the marks block the list's signals, so this hears the
    // user only.
    connect(chk_Search, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        chk_SearchChange(chk_Search->row(item), item->checkState());
    });
    connect(tv_Search, &QTreeView::clicked, this, [this] { tv_SearchClick(); });
    // Selecting a node expands it and collapses the node selected before, unless that one
    // holds the new node.
    connect(tv_Search->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (previous.isValid() && current.isValid() && !holds(previous, current)) {
                    tv_Search->collapse(previous);
                }
                if (current.isValid()) {
                    tv_Search->expand(current);
                }
            });
}

void Tfrm_ts::searchAsTyped() {
    if (!chk_SearchAsYouType->isChecked() || edt_Search->text().trimmed().isEmpty()) {
        return;
    }
    if (search_) {
        // The search of an earlier keyword runs yet: this one follows it.
        typingPause_->start();
        return;
    }
    for (int i = 0; i < chk_Search->count(); ++i) {
        if (chk_Search->item(i)->checkState() == Qt::Checked) {
            btn_SearchClick();
            return;
        }
    }
}

void Tfrm_ts::edt_SearchChange() {
    btn_Search->setBlinking(!edt_Search->text().isEmpty());
}

void Tfrm_ts::edt_SearchKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btn_SearchClick();
    }
}

void Tfrm_ts::btn_SelUnSelAllClick() {
    const bool checkAll = btn_SelUnSelAll->Tag != kAllChecked;
    showAllChecked(btn_SelUnSelAll, checkAll);
    const QSignalBlocker quiet(chk_Search);
    for (int i = 0; i < chk_Search->count(); ++i) {
        chk_Search->item(i)->setCheckState(checkAll ? Qt::Checked : Qt::Unchecked);
    }
}

void Tfrm_ts::chk_SearchChange(int /*index*/, Qt::CheckState /*state*/) {
    int checked = 0;
    for (int i = 0; i < chk_Search->count(); ++i) {
        checked += chk_Search->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    showAllChecked(btn_SelUnSelAll, checked == chk_Search->count());
}

void Tfrm_ts::btn_SearchClick() {
    // Enter and the link are shut out while a search runs; this is for calls from code.
    if (search_) {
        return;
    }
    btn_Search->setBlinking(false);
    if (edt_Search->text().trimmed().isEmpty()) {
        refuse(this, QStringLiteral("请输入要查询的参数！"));
        return;
    }
    // Each kind once, in list order, also when the category file names it twice.
    QStringList kinds;
    QSet<QString> seen;
    for (int i = 0; i < chk_Search->count(); ++i) {
        const QListWidgetItem* entry = chk_Search->item(i);
        if (entry->checkState() == Qt::Checked && !seen.contains(entry->text())) {
            seen.insert(entry->text());
            kinds << entry->text();
        }
    }
    if (kinds.isEmpty()) {
        refuse(this, QStringLiteral("请选择检索范围！"));
        return;
    }

    searchResults_->showMessage(SearchResultModel::searchingText());
    hitsKeyword_ = edt_Search->text();
    // The search reads the database on a connection of its own, on the worker's thread,
    // or the index of it once that is ready.
    const auto* keeper = findChild<SearchIndexKeeper*>(QStringLiteral("searchIndexKeeper"),
                                                       Qt::FindDirectChildrenOnly);
    search_ = std::make_unique<SearchSession>(
        std::make_shared<KeywordSearch>(Query().databasePath(), browser().displayNames(),
                                        keeper != nullptr ? keeper->index() : nullptr),
        edt_Search->text(), kinds, categories_,
        [this](const QString& text) { searchResults_->showMessage(text); });
    if (!searchWorker_) {
        searchWorker_ = std::make_unique<SearchWorker>();
    }
    BeginBusy();
    searchNextKind();
}

void Tfrm_ts::searchNextKind() {
    if (search_->stopRequested() || search_->searched == search_->kinds.size()) {
        finishSearch(QString());
        return;
    }
    searchWorker_->searchKinds(
        SearchWorker::Job{search_->search, search_->kinds, search_->searched, search_->keyword,
                          search_->stop},
        this,
        [this] {
            if (search_) {
                search_->progress.stillSearching();
            }
        },
        [this](const QList<std::shared_ptr<const KindHits>>& hits, const QString& failure) {
            kindsSearched(hits, failure);
        });
}

void Tfrm_ts::kindsSearched(const QList<std::shared_ptr<const KindHits>>& found,
                            const QString& failure) {
    if (!search_) {
        return;
    }
    for (const std::shared_ptr<const KindHits>& hits : found) {
        const QString group = search_->groups.FindKindGroup(hits->kind());
        search_->results.add(group, hits);
        search_->progress.kindDone(++search_->searched);
    }
    if (!failure.isEmpty()) {
        // A stop ends the statement that runs with an error of its own: not a failure.
        finishSearch(search_->stopRequested() ? QString() : failure);
        return;
    }
    // The next kind is asked for after what is already waiting (an Escape among it).
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (search_) {
                searchNextKind();
            }
        },
        Qt::QueuedConnection);
}

void Tfrm_ts::finishSearch(const QString& failure) {
    // The hits found so far, also after a stop or a failure; a failure before any hit
    // leaves the tree empty rather than saying that nothing was found.
    searchResults_->showResults(std::move(search_->results), failure.isEmpty());
    lbl_SearchResult->setToolTip(QStringLiteral("共 %1 个产品").arg(searchResults_->hitCount()));
    search_.reset();
    // The busy state ends before any report, so the window is never left shut.
    EndBusy();
    if (!failure.isEmpty()) {
        reportError(this, failure);
    }
}

void Tfrm_ts::tv_SearchClick() {
    const QModelIndexList selected = tv_Search->selectionModel()->selectedIndexes();
    const QModelIndex node = selected.isEmpty() ? QModelIndex() : selected.first();
    // Nothing selected, or the tree holds one of the two message nodes.
    if (!node.isValid() || searchResults_->holdsMessage()) {
        return;
    }
    try {
        if (!SearchResultModel::isProduct(node)) {
            // A group or kind node: the kind may change with the next product.
            clearComparison();
            return;
        }
        browser().ShowResultPage(productById(Query(), SearchResultModel::productKind(node),
                                             SearchResultModel::productId(node)));
        keywordmarks::markOnPage(*WB, hitsKeyword_);
    } catch (const std::exception& e) {
        reportError(this, e);
    }
}
