#include "main/params_Unit.h"

#include "main/AppDir.h"
#include "browse/CategoryFile.h"
#include "main/CategoryTreeWidget.h"
#include "main/SearchSession.h"
#include "main/SearchWorker.h"
#include "configlist/DispositionList_Unit.h"
#include "fieldnames/FieldNameImpl.h"
#include "widgets/GradientPanel.h"
#include "platform/view/HandlerScope.h"
#include "main/CommandState.h"
#include "widgets/HeaderPictures.h"
#include "platform/view/HtmlView.h"
#include "widgets/LinkLabel.h"
#include "platform/dialogs/MessageBoxes.h"
#include "main/PageCommands.h"
#include "main/ParamBrowser.h"
#include "platform/db/ParamDb.h"
#include "compare/Select_Fields_Unit.h"
#include "widgets/SplitterBar.h"
#include "compare/uParamCompare.h"
#include "widgets/WindowColours.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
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

QLabel* placeLabel(const QString& text, int x, int y, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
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

void giveRowsRoom(QTreeWidget* tree) {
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
    setWindowTitle(QStringLiteral("Tessaly2010 - 2010Parvex"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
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
    RzGroup1 = new QWidget;
    auto* group1Layout = new QVBoxLayout(RzGroup1);
    group1Layout->setContentsMargins(0, 0, 0, 0);
    tv_tsList = new QTreeWidget(RzGroup1);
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
    auto* group2Layout = new QVBoxLayout(RzGroup2);
    group2Layout->setContentsMargins(0, 0, 0, 0);
    RzGroupBar1->addItem(RzGroup1, QStringLiteral("产品分类"));
    RzGroupBar1->addItem(RzGroup2, QStringLiteral("检索中心"));
    RzGroupBar1->setCurrentIndex(0);

    WB = new HtmlView(Splitter1);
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
    pnl_Head->setFixedHeight(65);
    img_SerialName = new QLabel(pnl_Head);
    img_SerialName->setPixmap(headerpictures::titleBand());
    img_SerialName->setGeometry(10, 15, 267, 26);
    img_RightSign = new QLabel(pnl_Head);
    img_RightSign->setPixmap(headerpictures::screenEmblem());
    img_RightSign->setGeometry(0, -12, 101, 87);
    pnl_Head->installEventFilter(this);
    return pnl_Head;
}

QWidget* Tfrm_ts::buildSearchPanel() {
    auto* panel = new QWidget(this);
    panel->hide();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    RzPanel2 = makeStrip(49, panel);
    placeLabel(QStringLiteral("输入参数："), 8, 9, RzPanel2);
    edt_Search = new QLineEdit(RzPanel2);
    edt_Search->setGeometry(80, 6, 146, 20);
    btn_Search = new LinkLabel(QStringLiteral("立即检索"), RzPanel2);
    btn_Search->move(228, 32);
    layout->addWidget(RzPanel2);

    RzSeparator1 = new QFrame(panel);
    RzSeparator1->setFrameShape(QFrame::HLine);
    RzSeparator1->setFixedHeight(1);
    layout->addWidget(RzSeparator1);

    RzPanel1 = makeStrip(23, panel);
    placeLabel(QStringLiteral("检索范围："), 9, 4, RzPanel1);
    btn_SelUnSelAll = new LinkLabel(QStringLiteral("取消全选"), RzPanel1);
    btn_SelUnSelAll->move(72, 4);
    layout->addWidget(RzPanel1);

    chk_Search = new QListWidget(panel);
    chk_Search->setFixedHeight(102);
    chk_Search->setFrameShape(QFrame::NoFrame);
    chk_Search->setStyleSheet(QStringLiteral("QListWidget::item { height: 17px; }"));
    layout->addWidget(chk_Search);

    RzPanel3 = makeStrip(23, panel);
    placeLabel(QStringLiteral("检索结果："), 9, 5, RzPanel3);
    layout->addWidget(RzPanel3);

    tv_Search = new QTreeWidget(panel);
    tv_Search->setHeaderHidden(true);
    tv_Search->setIndentation(19);
    giveRowsRoom(tv_Search);
    tv_Search->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keepSelectionVisible(tv_Search);
    layout->addWidget(tv_Search, 1);

    for (QFrame* strip : {RzPanel1, RzPanel2, RzPanel3}) {
        strip->installEventFilter(this);
    }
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
    const HandlerScope scope; // page commands wait until the click is handled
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
    const HandlerScope scope;
    try {
        WB->loadHtml(QString());
    } catch (const std::exception& e) {
        reportError(this, e);
    }
    state.SearchMode = searchMode;
}

void Tfrm_ts::FormResize() {
    img_RightSign->move(pnl_Head->width() - img_RightSign->width(), -12);
}

void Tfrm_ts::RzPanel2Resize() {
    const int w = RzPanel2->width();
    edt_Search->resize(w - edt_Search->x() - 5, edt_Search->height());
    btn_Search->move(w - btn_Search->width() - 5, btn_Search->y());
}

bool Tfrm_ts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == pnl_Head) {
            FormResize();
        } else if (watched == RzPanel1 || watched == RzPanel2 || watched == RzPanel3) {
            RzPanel2Resize();
        } else if (watched == pnl_Head_Compare) {
            pnl_Head_CompareResize();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == btn_Close_Compare) {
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
