#include "main/SearchCentre.h"

#include "browse/KindGroups.h"
#include "main/SearchController.h"
#include "main/SearchResultModel.h"
#include "platform/dialogs/MessageBoxes.h"
#include "widgets/ItemRows.h"
#include "widgets/KeyboardUse.h"
#include "widgets/LinkLabel.h"
#include "widgets/Placement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kSelectAll = QStringLiteral("全选");
const QString kUnselectAll = QStringLiteral("取消全选");

// How long the keyword must stay unchanged before "边输边搜" searches it.
constexpr int kTypingPauseMs = 300;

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

QFrame* makeStrip(int height, QWidget* parent) {
    auto* strip = new QFrame(parent);
    strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    strip->setFixedHeight(height);
    return strip;
}

// A strip's own layout: its controls start `left` pixels from the strip's left edge and
// `top` pixels below its top edge, and end `right` pixels before its right edge (the
// strip's border counted in).
QGridLayout* stripLayout(QFrame* strip, int left, int top, int right) {
    auto* layout = new QGridLayout(strip);
    const int border = strip->frameWidth();
    layout->setContentsMargins(left - border, top - border, right - border, 0);
    layout->setSpacing(0);
    return layout;
}

// Hot tracking: the row under the mouse is drawn underlined in the highlight colour.
class HotTrackedRows : public RoomyRows {
public:
    using RoomyRows::RoomyRows;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        RoomyRows::initStyleOption(option, index);
        if ((option->state & QStyle::State_MouseOver) &&
            !(option->state & QStyle::State_Selected)) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text,
                                     option->palette.color(QPalette::Active, QPalette::Highlight));
        }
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

SearchCentre::SearchCentre(MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent), boxes_(boxes), controller_(new SearchController(this)) {
    setObjectName(QStringLiteral("pnl_Search"));
    buildLayout();
    wire();
}

SearchCentre::~SearchCentre() = default;

void SearchCentre::setTwinTexts(
    std::function<QString(const QString& kind, qint64 id, const QList<qint64>& others)> texts) {
    searchResults_->setTwinTexts(std::move(texts));
}

void SearchCentre::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The keyword edit runs from 80 pixels in to 5 before the right edge; the link below
    // it keeps 5 pixels from the right edge.
    RzPanel2 = makeStrip(49, this);
    RzPanel2->setObjectName(QStringLiteral("RzPanel2"));
    QGridLayout* keyword = stripLayout(RzPanel2, 8, 6, 5);
    keyword->setColumnMinimumWidth(0, 80 - 8);
    keyword->setVerticalSpacing(6);
    keyword->addLayout(downBy(9 - 6, new QLabel(QStringLiteral("输入参数："), RzPanel2)), 0, 0);
    edt_Search = new QLineEdit(RzPanel2);
    edt_Search->setObjectName(QStringLiteral("edt_Search"));
    edt_Search->setFixedHeight(20);
    keyword->addWidget(edt_Search, 0, 1);
    btn_Search = new LinkLabel(QStringLiteral("立即检索"), RzPanel2);
    btn_Search->setObjectName(QStringLiteral("btn_Search"));
    keyword->addWidget(btn_Search, 1, 0, 1, 2, Qt::AlignRight | Qt::AlignTop);
    // Off at start: the results follow the keyword only when the user asks for it. It sits
    // under the caption, apart from the strip's grid, so that the grid keeps its rows.
    chk_SearchAsYouType = new QCheckBox(QStringLiteral("边输边搜(&T)"), RzPanel2);
    chk_SearchAsYouType->setObjectName(QStringLiteral("chk_SearchAsYouType"));
    chk_SearchAsYouType->adjustSize();
    chk_SearchAsYouType->move(8, 49 - 2 - chk_SearchAsYouType->height());
    // Off at start too: only the hits that fit the configuration list.
    chk_SearchFitOnly = new QCheckBox(QStringLiteral("只看兼容"), RzPanel2);
    chk_SearchFitOnly->setObjectName(QStringLiteral("chk_SearchFitOnly"));
    chk_SearchFitOnly->adjustSize();
    chk_SearchFitOnly->move(chk_SearchAsYouType->geometry().right() + 8,
                            chk_SearchAsYouType->y());
    keyword->setRowStretch(2, 1);
    layout->addWidget(RzPanel2);

    RzSeparator1 = new QFrame(this);
    RzSeparator1->setObjectName(QStringLiteral("RzSeparator1"));
    RzSeparator1->setFrameShape(QFrame::HLine);
    RzSeparator1->setFixedHeight(1);
    layout->addWidget(RzSeparator1);

    RzPanel1 = makeStrip(23, this);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    QGridLayout* scopeCaption = stripLayout(RzPanel1, 9, 4, 0);
    scopeCaption->setColumnMinimumWidth(0, 72 - 9);
    scopeCaption->addWidget(new QLabel(QStringLiteral("检索范围："), RzPanel1), 0, 0, Qt::AlignTop);
    btn_SelUnSelAll = new LinkLabel(kUnselectAll, RzPanel1);
    btn_SelUnSelAll->setObjectName(QStringLiteral("btn_SelUnSelAll"));
    scopeCaption->addWidget(btn_SelUnSelAll, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    scopeCaption->setColumnStretch(2, 1);
    scopeCaption->setRowStretch(1, 1);
    layout->addWidget(RzPanel1);

    chk_Search = new QListWidget(this);
    chk_Search->setObjectName(QStringLiteral("chk_Search"));
    chk_Search->setFixedHeight(102);
    chk_Search->setFrameShape(QFrame::NoFrame);
    chk_Search->setStyleSheet(roomyListStyle());
    layout->addWidget(chk_Search);

    RzPanel3 = makeStrip(23, this);
    RzPanel3->setObjectName(QStringLiteral("RzPanel3"));
    QGridLayout* resultsCaption = stripLayout(RzPanel3, 9, 5, 0);
    lbl_SearchResult = new QLabel(QStringLiteral("检索结果："), RzPanel3);
    lbl_SearchResult->setObjectName(QStringLiteral("lbl_SearchResult"));
    resultsCaption->addWidget(lbl_SearchResult, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    resultsCaption->setRowStretch(1, 1);
    layout->addWidget(RzPanel3);

    tv_Search = new QTreeView(this);
    tv_Search->setObjectName(QStringLiteral("tv_Search"));
    searchResults_ = new SearchResultModel(tv_Search);
    tv_Search->setModel(searchResults_);
    // Rows of one height let the view place a million rows without measuring each.
    tv_Search->setUniformRowHeights(true);
    tv_Search->setHeaderHidden(true);
    tv_Search->setIndentation(19);
    tv_Search->setItemDelegate(new HotTrackedRows(tv_Search));
    tv_Search->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keepSelectionVisible(tv_Search);
    layout->addWidget(tv_Search, 1);
    // Tab order: the keyword, the search link, "边输边搜", the select-all label, the scope,
    // the hits.
    setTabOrder(edt_Search, btn_Search);
    setTabOrder(btn_Search, chk_SearchAsYouType);
    setTabOrder(chk_SearchAsYouType, chk_SearchFitOnly);
    setTabOrder(chk_SearchFitOnly, btn_SelUnSelAll);
    setTabOrder(btn_SelUnSelAll, chk_Search);
    setTabOrder(chk_Search, tv_Search);
}

void SearchCentre::wire() {
    tv_Search->setMouseTracking(true);
    tv_Search->viewport()->setAttribute(Qt::WA_Hover);
    tv_Search->setExpandsOnDoubleClick(false);
    btn_SelUnSelAll->Tag = kAllChecked;
    edt_Search->installEventFilter(this);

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
    connect(edt_Search, &QLineEdit::textChanged, this, [this] { keywordTyped(); });
    connect(chk_SearchAsYouType, &QCheckBox::toggled, this, followTheKeyword);
    // Searching as the user types, the keys typed go on reaching the edit while a search
    // runs.
    connect(chk_SearchAsYouType, &QCheckBox::toggled, this,
            [this](bool on) { controller_->letTypingInto(on ? edt_Search : nullptr); });
    connect(btn_Search, &LinkLabel::clicked, this, [this] { btn_SearchClick(); });
    connect(btn_SelUnSelAll, &LinkLabel::clicked, this, [this] { btn_SelUnSelAllClick(); });
    // The program's own changes of the marks block the list's signals, so this hears the
    // user only.
    connect(chk_Search, &QListWidget::itemChanged, this, [this] { chk_SearchChange(); });
    connect(tv_Search, &QTreeView::clicked, this, [this] { tv_SearchClick(); });
    activateOnKeys(tv_Search, [this] { tv_SearchClick(); });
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
    connect(controller_, &SearchController::progress, this, [this](int searched, int kinds) {
        // Short enough for the narrow panel.
        searchResults_->showMessage(QStringLiteral("正在搜索 %1/%2 类，按 Esc 停止")
                                        .arg(QString::number(searched), QString::number(kinds)));
    });
    connect(controller_, &SearchController::finished, this, &SearchCentre::searchEnded);
}

void SearchCentre::setCategories(const CategoryTree& categories) {
    categories_ = categories;
    // Marks set by the program are not the user's changes of the scope.
    const QSignalBlocker quiet(chk_Search);
    chk_Search->clear();
    for (const QString& kind : leafTexts(categories_)) {
        auto* item = new QListWidgetItem(kind, chk_Search);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void SearchCentre::setDatabasePath(const QString& path) {
    databasePath_ = path;
}

void SearchCentre::setDisplayNames(DisplayNames names) {
    names_ = std::move(names);
}

void SearchCentre::setIndexKeeper(const SearchIndexKeeper* keeper) {
    controller_->setIndexKeeper(keeper);
}

std::optional<SearchCentre::SelectedHit> SearchCentre::selectedHit() const {
    const QModelIndexList selected = tv_Search->selectionModel()->selectedIndexes();
    const QModelIndex node = selected.isEmpty() ? QModelIndex() : selected.first();
    if (!SearchResultModel::isProduct(node)) {
        return std::nullopt;
    }
    return SelectedHit{SearchResultModel::productKind(node), node.data().toString(),
                       SearchResultModel::productId(node)};
}

bool SearchCentre::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == edt_Search) {
        // The key goes on to the edit as it is.
        edt_SearchKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

void SearchCentre::keywordTyped() {
    if (!chk_SearchAsYouType->isChecked()) {
        return;
    }
    // The search of the keyword before is of no use any more: it stops, and its hits are
    // not shown; the pause after this change starts the next one.
    if (controller_->isRunning()) {
        superseded_ = true;
        controller_->stop();
    }
    if (edt_Search->text().isEmpty()) {
        typingPause_->stop();
        searchResults_->showResults({}, false);
        hitsKeyword_.clear();
        lbl_SearchResult->setToolTip(QString());
    }
}

void SearchCentre::searchAsTyped() {
    if (!chk_SearchAsYouType->isChecked() || edt_Search->text().trimmed().isEmpty()) {
        return;
    }
    if (controller_->isRunning()) {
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

void SearchCentre::edt_SearchChange() {
    btn_Search->setBlinking(!edt_Search->text().isEmpty());
}

void SearchCentre::edt_SearchKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btn_SearchClick();
    } else if (key == Qt::Key_Escape) {
        emit keywordLeft();
    }
}

void SearchCentre::btn_SelUnSelAllClick() {
    const bool checkAll = btn_SelUnSelAll->Tag != kAllChecked;
    showAllChecked(btn_SelUnSelAll, checkAll);
    const QSignalBlocker quiet(chk_Search);
    for (int i = 0; i < chk_Search->count(); ++i) {
        chk_Search->item(i)->setCheckState(checkAll ? Qt::Checked : Qt::Unchecked);
    }
}

void SearchCentre::chk_SearchChange() {
    int checked = 0;
    for (int i = 0; i < chk_Search->count(); ++i) {
        checked += chk_Search->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    showAllChecked(btn_SelUnSelAll, checked == chk_Search->count());
}

void SearchCentre::btn_SearchClick() {
    // Enter and the link are shut out while a search runs; this is for calls from code.
    if (controller_->isRunning()) {
        return;
    }
    btn_Search->setBlinking(false);
    if (edt_Search->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("请输入要查询的参数！"));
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
        refuse(QStringLiteral("请选择检索范围！"));
        return;
    }

    searchResults_->showMessage(SearchResultModel::searchingText());
    keyword_ = edt_Search->text();
    emit busyChanged(true);
    SearchController::Request request{databasePath_, names_, keyword_, kinds, {}};
    if (chk_SearchFitOnly->isChecked() && fitSource_) {
        for (const QString& kind : kinds) {
            ProductFit fit = fitSource_(kind);
            if (fit.tied()) {
                request.fits.insert(kind, std::move(fit));
            }
        }
    }
    controller_->start(std::move(request));
}

void SearchCentre::focusKeyword() {
    edt_Search->setFocus(Qt::ShortcutFocusReason);
    edt_Search->selectAll();
}

void SearchCentre::refuse(const QString& text) {
    boxes_.show(window(), QStringLiteral("信息"), text, MessageBoxes::Icon::Error);
}

void SearchCentre::searchEnded(const QList<std::shared_ptr<const KindHits>>& hits,
                               const QString& failure) {
    if (superseded_) {
        superseded_ = false;
    } else {
        showHits(hits, failure);
    }
    // The busy state ends before any report, so the window is never left shut.
    emit busyChanged(false);
    if (!failure.isEmpty()) {
        boxes_.reportError(window(), failure);
    }
    emit searchFinished(searchResults_->hitCount(), failure);
}

void SearchCentre::showHits(const QList<std::shared_ptr<const KindHits>>& hits,
                            const QString& failure) {
    const KindGroups groups(categories_);
    SearchResultModel::Results results;
    for (const std::shared_ptr<const KindHits>& kind : hits) {
        results.add(groups.FindKindGroup(kind->kind()), kind);
    }
    // The hits found so far, also after a stop or a failure; a failure before any hit
    // leaves the tree empty rather than saying that nothing was found.
    searchResults_->showResults(std::move(results), failure.isEmpty());
    hitsKeyword_ = keyword_;
    lbl_SearchResult->setToolTip(QStringLiteral("共 %1 个产品").arg(searchResults_->hitCount()));
    // The first kind opened, so that its hits are in view at once.
    if (!searchResults_->holdsMessage()) {
        const QModelIndex group = searchResults_->index(0, 0);
        tv_Search->expand(group);
        tv_Search->expand(searchResults_->index(0, 0, group));
    }
}

void SearchCentre::tv_SearchClick() {
    const QModelIndexList selected = tv_Search->selectionModel()->selectedIndexes();
    const QModelIndex node = selected.isEmpty() ? QModelIndex() : selected.first();
    // Nothing selected, or the tree holds one of the two message nodes.
    if (!node.isValid() || searchResults_->holdsMessage()) {
        return;
    }
    if (!SearchResultModel::isProduct(node)) {
        emit kindNodeChosen();
        return;
    }
    emit productChosen(SearchResultModel::productKind(node), SearchResultModel::productId(node),
                       hitsKeyword_);
}
