#include "main/params_Unit.h"

#include "main/AppDir.h"
#include "main/SearchIndexKeeper.h"
#include "main/SearchResultModel.h"
#include "browse/CategoryFile.h"
#include "main/CategoryTreeWidget.h"
#include "main/SearchSession.h"
#include "main/SearchWorker.h"
#include "configlist/DispositionList_Unit.h"
#include "fieldnames/FieldNameImpl.h"
#include "widgets/GradientPanel.h"
#include "main/CommandState.h"
#include "widgets/HeaderPictures.h"
#include "platform/view/HtmlView.h"
#include "widgets/LinkLabel.h"
#include "widgets/Placement.h"
#include "platform/dialogs/MessageBoxes.h"
#include "main/PageCommands.h"
#include "main/ParamBrowser.h"
#include "platform/db/ParamDb.h"
#include "compare/Select_Fields_Unit.h"
#include "widgets/SplitterBar.h"
#include "compare/uParamCompare.h"
#include "widgets/WindowColours.h"
#include "widgets/WindowRestore.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kUserAgent = QStringLiteral("Tessaly2010 2010Parvex/1.0");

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

// Rows tall enough for the Song face, whose metrics give lines too tight for its glyphs.
// (A delegate, not a style sheet: a style sheet would cut the tree off the window's font.)
class RoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 17));
        return size;
    }
};

void giveRowsRoom(QAbstractItemView* tree) {
    tree->setItemDelegate(new RoomyRows(tree));
}

// Keeps the selection painted in the active colours when the tree loses the focus.
void keepSelectionVisible(QWidget* widget) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    widget->setPalette(p);
}

} // namespace

void Tfrm_ts::setUpView(HtmlView* view) {
    view->setUserAgent(kUserAgent);
}

Tfrm_ts::Tfrm_ts(const QString& dataDir, QWidget* parent)
    : QWidget(parent), db_(std::make_unique<ParamDb>()) {
    buildLayout();
    browser_ = std::make_unique<ParamBrowser>(*db_, *WB, state);
    commands_ = std::make_unique<PageCommands>(*browser_, *db_, *WB, state);
    commands_->AddCurrentToCompare = [this](const ProductOnPage& page) {
        AddCurrentToCompare(page);
    };
    commands_->AddCurrentToList = [this](const ProductOnPage& page) { AddCurrentToList(page); };
    WB->setCommandState(commandstate::script());
    WB->setNavigationHandler(
        [this](const QString& address, const QVariant& pageState, bool& cancel) {
            commands_->WBBeforeNavigate2(address, pageState, cancel);
        });
    FormCreate(dataDir);
    frm_DispositionList = new Tfrm_DispositionList(this);
    frm_DispositionList->setObjectName(QStringLiteral("frm_DispositionList"));
    listWindowRestore_ = new WindowRestore(this);
    setUpListWindow();
    frm_Select_Fields = new Tfrm_Select_Fields(this);
    frm_Select_Fields->setObjectName(QStringLiteral("frm_Select_Fields"));
    watchRenderers();
}

Tfrm_ts::~Tfrm_ts() {
    // A search still running stops; the worker ends before the window it reports to.
    search_.reset();
    searchWorker_.reset();
}

void Tfrm_ts::buildLayout() {
    setObjectName(QStringLiteral("frm_ts"));
    setWindowTitle(QStringLiteral("Tessaly2010 - 2010Parvex"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    // Drawn without smoothing, as the pages draw it: the Song face's Latin letters (the
    // models in the result tree) then come as crisp and black as its Chinese, not grey.
    f.setStyleStrategy(QFont::NoAntialias);
    setFont(f);
    resize(792, 534);
    // Narrower, the pages' name column wraps its captions a character a line. 700 is the
    // width the main window takes beside the configuration list window.
    setMinimumSize(700, 520);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildHeader());

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    root->addWidget(Splitter1, 1);

    RzGroupBar1 = new QToolBox(Splitter1);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroup1 = new QWidget;
    RzGroup1->setObjectName(QStringLiteral("RzGroup1"));
    auto* group1Layout = new QVBoxLayout(RzGroup1);
    group1Layout->setContentsMargins(0, 0, 0, 0);
    tv_tsList = new QTreeWidget(RzGroup1);
    tv_tsList->setObjectName(QStringLiteral("tv_tsList"));
    tv_tsList->setHeaderHidden(true);
    tv_tsList->setIndentation(19);
    giveRowsRoom(tv_tsList);
    tv_tsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_tsList->setAllColumnsShowFocus(true);
    tv_tsList->setExpandsOnDoubleClick(false);
    keepSelectionVisible(tv_tsList);
    // Shown until the category file is read; it names no product kind, so it cannot be
    // selected.
    auto* placeholder = new QTreeWidgetItem({QStringLiteral("正在初始化列表...")});
    placeholder->setFlags(Qt::ItemIsEnabled);
    tv_tsList->addTopLevelItem(placeholder);
    group1Layout->addWidget(tv_tsList);
    RzGroup2 = new QWidget;
    RzGroup2->setObjectName(QStringLiteral("RzGroup2"));
    auto* group2Layout = new QVBoxLayout(RzGroup2);
    group2Layout->setContentsMargins(0, 0, 0, 0);
    RzGroupBar1->addItem(RzGroup1, QStringLiteral("产品分类"));
    RzGroupBar1->addItem(RzGroup2, QStringLiteral("检索中心"));
    RzGroupBar1->setCurrentIndex(0);

    WB = new HtmlView(Splitter1);
    WB->setObjectName(QStringLiteral("WB"));
    setUpView(WB);

    Splitter1->addWidget(RzGroupBar1);
    Splitter1->addWidget(WB);
    // The handle in light blue, painted through its palette: a style sheet on the splitter
    // would cut the window's font off from everything inside it.
    QSplitterHandle* handle = Splitter1->handle(1);
    QPalette handlePalette = handle->palette();
    handlePalette.setColor(QPalette::Window, kLightBlue);
    handle->setPalette(handlePalette);
    handle->setAutoFillBackground(true);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({245, 792 - 245});

    // The comparison panel is docked across the whole bottom of the window, under the group
    // bar and the main view alike, with its bar above it.
    pnl_Compare = buildComparePanel();
    Splitter2 = new SplitterBar(pnl_Compare, 3, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    root->addWidget(Splitter2);
    root->addWidget(pnl_Compare);
    Splitter2->hide();
    pnl_Compare->hide();

    // Laid out apart from the group bar; start-up moves it into the search centre group.
    pnl_Search = buildSearchPanel();

    connect(tv_tsList, &QTreeWidget::itemClicked, this, [this] { tv_tsListClick(); });
    connect(tv_tsList, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* current) {
        if (current != nullptr) {
            current->setExpanded(true);
        }
    });
    connect(RzGroupBar1, &QToolBox::currentChanged, this, &Tfrm_ts::groupOpened);
}

QWidget* Tfrm_ts::buildHeader() {
    pnl_Head = new GradientPanel(kLightBlue, Qt::white, this);
    pnl_Head->setObjectName(QStringLiteral("pnl_Head"));
    pnl_Head->setFixedHeight(65);
    img_SerialName = new QLabel(pnl_Head);
    img_SerialName->setObjectName(QStringLiteral("img_SerialName"));
    img_SerialName->setPixmap(headerpictures::titleBand());
    img_SerialName->setFixedSize(267, 26);
    img_RightSign = new QLabel(pnl_Head);
    img_RightSign->setObjectName(QStringLiteral("img_RightSign"));
    // The emblem stands 12 pixels above the header's top and reaches below its bottom:
    // the header shows its rows 12 to 76.
    img_RightSign->setPixmap(headerpictures::screenEmblem().copy(0, 12, 101, 65));
    img_RightSign->setFixedSize(101, 65);

    // The title band 10 pixels in and 15 down; the emblem flush with the right edge.
    placeAtBothEnds(pnl_Head, img_SerialName, 10, 15, img_RightSign, 0, Qt::AlignTop);
    return pnl_Head;
}

QWidget* Tfrm_ts::buildSearchPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_Search"));
    panel->hide();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The keyword edit runs from 80 pixels in to 5 before the right edge; the link below
    // it keeps 5 pixels from the right edge.
    RzPanel2 = makeStrip(49, panel);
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
    chk_SearchAsYouType = new QCheckBox(QStringLiteral("边输边搜"), RzPanel2);
    chk_SearchAsYouType->setObjectName(QStringLiteral("chk_SearchAsYouType"));
    chk_SearchAsYouType->adjustSize();
    chk_SearchAsYouType->move(8, 49 - 2 - chk_SearchAsYouType->height());
    keyword->setRowStretch(2, 1);
    layout->addWidget(RzPanel2);

    RzSeparator1 = new QFrame(panel);
    RzSeparator1->setObjectName(QStringLiteral("RzSeparator1"));
    RzSeparator1->setFrameShape(QFrame::HLine);
    RzSeparator1->setFixedHeight(1);
    layout->addWidget(RzSeparator1);

    RzPanel1 = makeStrip(23, panel);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    QGridLayout* scopeCaption = stripLayout(RzPanel1, 9, 4, 0);
    scopeCaption->setColumnMinimumWidth(0, 72 - 9);
    scopeCaption->addWidget(new QLabel(QStringLiteral("检索范围："), RzPanel1), 0, 0, Qt::AlignTop);
    btn_SelUnSelAll = new LinkLabel(QStringLiteral("取消全选"), RzPanel1);
    btn_SelUnSelAll->setObjectName(QStringLiteral("btn_SelUnSelAll"));
    scopeCaption->addWidget(btn_SelUnSelAll, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    scopeCaption->setColumnStretch(2, 1);
    scopeCaption->setRowStretch(1, 1);
    layout->addWidget(RzPanel1);

    chk_Search = new QListWidget(panel);
    chk_Search->setObjectName(QStringLiteral("chk_Search"));
    chk_Search->setFixedHeight(102);
    chk_Search->setFrameShape(QFrame::NoFrame);
    chk_Search->setStyleSheet(QStringLiteral("QListWidget::item { height: 17px; }"));
    layout->addWidget(chk_Search);

    RzPanel3 = makeStrip(23, panel);
    RzPanel3->setObjectName(QStringLiteral("RzPanel3"));
    QGridLayout* resultsCaption = stripLayout(RzPanel3, 9, 5, 0);
    lbl_SearchResult = new QLabel(QStringLiteral("检索结果："), RzPanel3);
    lbl_SearchResult->setObjectName(QStringLiteral("lbl_SearchResult"));
    resultsCaption->addWidget(lbl_SearchResult, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    resultsCaption->setRowStretch(1, 1);
    layout->addWidget(RzPanel3);

    tv_Search = new QTreeView(panel);
    tv_Search->setObjectName(QStringLiteral("tv_Search"));
    searchResults_ = new SearchResultModel(tv_Search);
    tv_Search->setModel(searchResults_);
    // Rows of one height let the view place a million rows without measuring each.
    tv_Search->setUniformRowHeights(true);
    tv_Search->setHeaderHidden(true);
    tv_Search->setIndentation(19);
    giveRowsRoom(tv_Search);
    tv_Search->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keepSelectionVisible(tv_Search);
    layout->addWidget(tv_Search, 1);

    edt_Search->installEventFilter(this);
    wireSearchPanel();
    return panel;
}

void Tfrm_ts::FormCreate(const QString& dataDir) {
    setAppDir(AddTrailingSlash(QDir(dataDir).absolutePath()));
    OpenDatabase(QStringLiteral("velmora.vdb"));

    pnl_Search->setParent(RzGroup2);
    pnl_Search->setAutoFillBackground(false);
    RzGroup2->layout()->addWidget(pnl_Search);
    pnl_Search->show();

    state.FieldNameMap = TFieldNameImpl::create();
    // The search scope lists the kinds the tree got, also when a bad line stopped the
    // loading part way; a file that could not be read leaves the tree and scope empty.
    bool treeLoaded = false;
    try {
        const QList<CategoryLine> lines = readCategoryFile(AppDir() + QStringLiteral("class.lst"));
        treeLoaded = true;
        categories_ = buildCategoryTree(lines);
        fillCategoryTree(tv_tsList, categories_);
        if (!categories_.error.isEmpty()) {
            throw CategoryFileError(categories_.error.toStdString());
        }
    } catch (const std::exception& e) {
        reportError(this, e);
    }
    if (treeLoaded) {
        FillSearchScope();
    }
    if (SearchIndexKeeper::enabled() && db_->isOpen()) {
        QStringList kinds = leafTexts(categories_);
        kinds.removeDuplicates();
        new SearchIndexKeeper(db_->databasePath(), kinds, this);
    }
    state.FieldList.clear();
    ParamCompare = std::make_unique<TParamCompare>(*wb_Compare);
}

void Tfrm_ts::OpenDatabase(const QString& name) {
    try {
        db_->setDatabasePath(AppDir() + name);
        db_->open();
        db_->Execute(QStringLiteral("begin transaction"));
    } catch (const std::exception&) {
        db_->close();
        messageBoxes().show(this, applicationCaption(), QStringLiteral("数据库打开失败！"),
                            MessageBoxes::Icon::None);
    }
}

void Tfrm_ts::FillSearchScope() {
    // Marks set by the program are not the user's changes of the scope.
    const QSignalBlocker quiet(chk_Search);
    for (const QString& kind : leafTexts(categories_)) {
        auto* item = new QListWidgetItem(kind, chk_Search);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void Tfrm_ts::LoadFieldList(const QString& table, bool convert) {
    browser_->LoadFieldList(table, convert);
}

void Tfrm_ts::BeginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tv_tsList->setEnabled(false);
}

void Tfrm_ts::EndBusy() {
    QApplication::restoreOverrideCursor();
    tv_tsList->setEnabled(true);
}

void Tfrm_ts::tv_tsListClick() {
    const QList<QTreeWidgetItem*> selected = tv_tsList->selectedItems();
    QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.first();
    if (item == nullptr || item->childCount() > 0) {
        return;
    }
    state.CurrentTable = item->text(0);
    BeginBusy();
    QString failure;
    try {
        state.LastFilterPage.clear();
        browser_->ShowFilterPage(state.CurrentTable);
        clearComparison();
    } catch (const std::exception& e) {
        if (!alreadyTold(e)) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // The busy state ends before any report, so the tree is never left disabled.
    EndBusy();
    if (!failure.isEmpty()) {
        reportError(this, failure);
    }
}

void Tfrm_ts::groupOpened(int index) {
    if (index == 0) {
        RzGroup1Open();
    } else {
        RzGroup2Open();
    }
}

void Tfrm_ts::RzGroup1Open() {
    enterMode(false);
}

void Tfrm_ts::RzGroup2Open() {
    enterMode(true);
}

void Tfrm_ts::enterMode(bool searchMode) {
    try {
        WB->loadHtml(QString());
    } catch (const std::exception& e) {
        reportError(this, e);
    }
    state.SearchMode = searchMode;
}

// The header's layout keeps the emblem flush with its right edge at every width; the
// search panel's strip layouts keep the keyword edit and its link 5 pixels from the
// strip's right edge. These place them at once, without waiting for the layouts' turn.
void Tfrm_ts::FormResize() {
    pnl_Head->layout()->activate();
}

void Tfrm_ts::RzPanel2Resize() {
    RzPanel2->layout()->activate();
}

bool Tfrm_ts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == btn_Close_Compare) {
        btn_Close_CompareClick();
    } else if (event->type() == QEvent::KeyPress && watched == edt_Search) {
        // The key goes on to the edit as it is.
        edt_SearchKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_ts::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void Tfrm_ts::FormClose() {
    state.FieldList.clear();
    state.FieldNameMap.reset();
}
