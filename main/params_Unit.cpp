#include "main/params_Unit.h"

#include "browse/FilterChoices.h"
#include "browse/KindColumns.h"
#include "browse/ProductDifferences.h"
#include "browse/MatchingProducts.h"
#include "browse/ResultProducts.h"
#include "browse/ProductsOfModels.h"
#include "compare/Select_Fields_Unit.h"
#include "configlist/DispositionList_Unit.h"
#include "fieldnames/FieldNameImpl.h"
#include "listcore/CompatRules.h"
#include "main/CategoryTreeWidget.h"
#include "main/ComparePanel.h"
#include "main/ImportDataDialog.h"
#include "main/ListHandOver.h"
#include "main/PageCommands.h"
#include "main/ParamBrowser.h"
#include "main/SearchCentre.h"
#include "main/SearchIndexKeeper.h"
#include "main/ProductChooserDialog.h"
#include "main/SideBySide.h"
#include "main/TrailingSlash.h"
#include "pages/KeywordMarks.h"
#include "platform/db/ParamDb.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/text/ErrorTexts.h"
#include "platform/view/HtmlView.h"
#include "widgets/GradientPanel.h"
#include "widgets/HeaderPictures.h"
#include "widgets/ItemRows.h"
#include "widgets/KeyboardUse.h"
#include "widgets/Placement.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/SplitterBar.h"
#include "widgets/WindowColours.h"
#include "widgets/WindowRestore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kUserAgent = QStringLiteral("Tessaly2010 2010Parvex/1.0");

} // namespace

Tfrm_ts::Tfrm_ts(const QString& dataDir, MessageBoxes& boxes, MainWindowOptions options,
                 QWidget* parent)
    : QWidget(parent), options_(options), boxes_(boxes), db_(std::make_unique<ParamDb>()) {
    buildLayout();
    browser_ = std::make_unique<ParamBrowser>(*db_, *WB, TFieldNameImpl::create());
    commands_ = new PageCommands(*browser_, *db_, *WB, boxes_, this);
    FormCreate(dataDir);
    frm_DispositionList = new Tfrm_DispositionList(boxes_, this);
    frm_DispositionList->setObjectName(QStringLiteral("frm_DispositionList"));
    listWindowRestore_ = new WindowRestore(this);
    setUpListWindow();
    frm_Select_Fields = new Tfrm_Select_Fields(this);
    frm_Select_Fields->setObjectName(QStringLiteral("frm_Select_Fields"));
    pnl_Compare->setFieldChooser(frm_Select_Fields);
    connectPanels();
}

// The search centre goes first: a search still running stops before the index it reads.
Tfrm_ts::~Tfrm_ts() {
    delete pnl_Search;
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
    RzGroupBar1->addItem(RzGroup1, QStringLiteral("产品分类(&C)"));
    RzGroupBar1->addItem(RzGroup2, QStringLiteral("检索中心(&S)"));
    RzGroupBar1->setCurrentIndex(0);
    letTabReachHeaders(RzGroupBar1);

    WB = new HtmlView(Splitter1);
    WB->setObjectName(QStringLiteral("WB"));
    WB->setUserAgent(kUserAgent);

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
    pnl_Compare = new ComparePanel(kUserAgent, boxes_, this);
    Splitter2 = new SplitterBar(pnl_Compare, 3, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    root->addWidget(Splitter2);
    root->addWidget(pnl_Compare);
    Splitter2->hide();
    pnl_Compare->hide();

    // Laid out apart from the group bar; start-up moves it into the search centre group.
    pnl_Search = new SearchCentre(boxes_, this);
    pnl_Search->hide();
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

    // "数据" right of the title band, out of the strip's layout.
    btn_Data = new QToolButton(pnl_Head);
    btn_Data->setObjectName(QStringLiteral("btn_Data"));
    btn_Data->setText(QStringLiteral("数据"));
    btn_Data->setAutoRaise(true);
    btn_Data->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btn_Data);
    QAction* importData = menu->addAction(QStringLiteral("导入数据…"));
    importData->setObjectName(QStringLiteral("act_ImportData"));
    connect(importData, &QAction::triggered, this, &Tfrm_ts::act_ImportDataClick);
    btn_Data->setMenu(menu);
    btn_Data->adjustSize();
    btn_Data->move(10 + img_SerialName->width() + 16, 15);
    return pnl_Head;
}

void Tfrm_ts::act_ImportDataClick() {
    if (frm_ImportData == nullptr) {
        frm_ImportData = new ImportDataDialog(this);
    }
    frm_ImportData->show();
    frm_ImportData->raise();
    frm_ImportData->activateWindow();
}

void Tfrm_ts::connectPanels() {
    connect(tv_tsList, &QTreeWidget::itemClicked, this, [this] { tv_tsListClick(); });
    activateOnKeys(tv_tsList, [this] { tv_tsListClick(); });
    // Ctrl+F: the search centre opened and its keyword edit focused; Escape there gives the
    // focus back to where it was.
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setObjectName(QStringLiteral("act_Find"));
    connect(find, &QShortcut::activated, this, &Tfrm_ts::findKeyword);
    connect(pnl_Search, &SearchCentre::keywordLeft, this, [this] {
        QWidget* back = focusBeforeFind_.data();
        (back != nullptr && back->isVisible() && !pnl_Search->isAncestorOf(back) ? back : WB)
            ->setFocus(Qt::OtherFocusReason);
    });
    connect(tv_tsList, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* current) {
        if (current != nullptr) {
            current->setExpanded(true);
        }
    });
    connect(RzGroupBar1, &QToolBox::currentChanged, this, &Tfrm_ts::groupOpened);

    connect(pnl_Search, &SearchCentre::busyChanged, this, [this](bool busy) {
        if (busy) {
            BeginBusy();
        } else {
            EndBusy();
        }
    });
    connect(pnl_Search, &SearchCentre::productChosen, this, &Tfrm_ts::showHit);
    connect(pnl_Search, &SearchCentre::kindNodeChosen, this, &Tfrm_ts::clearComparison);

    connect(pnl_Compare, &ComparePanel::productAdded, Splitter2, &QWidget::show);
    // The views say so from the event loop (queued), never inside another handler.
    connect(pnl_Compare, &ComparePanel::rendererEnded, this, &Tfrm_ts::rendererEnded);
    connect(WB, &HtmlView::rendererEnded, this, &Tfrm_ts::rendererEnded);

    // The page's buttons: a failure is told here, the command goes on being cancelled.
    connect(commands_, &PageCommands::addToListRequested, this, [this](const ProductOnPage& page) {
        try {
            AddCurrentToList(page);
        } catch (const std::exception& e) {
            boxes_.reportError(this, e);
        }
    });
    connect(commands_, &PageCommands::addToCompareRequested, this,
            [this](const ProductOnPage& page) {
                try {
                    AddCurrentToCompare(page);
                } catch (const std::exception& e) {
                    boxes_.reportError(this, e);
                }
            });
}

void Tfrm_ts::FormCreate(const QString& dataDir) {
    dataDir_ = AddTrailingSlash(QDir(dataDir).absolutePath());
    OpenDatabase(QStringLiteral("velmora.vdb"));

    pnl_Search->setParent(RzGroup2);
    pnl_Search->setAutoFillBackground(false);
    RzGroup2->layout()->addWidget(pnl_Search);
    pnl_Search->show();

    pnl_Search->setDisplayNames(browser_->displayNames());
    pnl_Search->setTwinTexts([this](const QString& kind, qint64 id, const QList<qint64>& others) {
        return differencesFromOthers(Query(), browser().displayNames(), kind, id, others);
    });
    // The search scope lists the kinds the tree got, also when a bad line stopped the
    // loading part way; a file that could not be read leaves the tree and scope empty.
    bool treeLoaded = false;
    try {
        const QList<CategoryLine> lines = readCategoryFile(dataDir_ + QStringLiteral("class.lst"));
        treeLoaded = true;
        categories_ = buildCategoryTree(lines);
        fillCategoryTree(tv_tsList, categories_);
        if (!categories_.error.isEmpty()) {
            throw CategoryFileError(categories_.error.toStdString());
        }
    } catch (const std::exception& e) {
        boxes_.reportError(this, e);
    }
    if (treeLoaded) {
        pnl_Search->setCategories(categories_);
    }
    if (options_.searchIndex && db_->isOpen()) {
        QStringList kinds = leafTexts(categories_);
        kinds.removeDuplicates();
        indexKeeper_ = new SearchIndexKeeper(db_->databasePath(), kinds, this);
        pnl_Search->setIndexKeeper(indexKeeper_);
    }
}

void Tfrm_ts::OpenDatabase(const QString& name) {
    try {
        db_->setDatabasePath(dataDir_ + name);
        db_->open();
        db_->Execute(QStringLiteral("begin transaction"));
    } catch (const std::exception&) {
        db_->close();
        boxes_.show(this, applicationCaption(), QStringLiteral("数据库打开失败！"),
                    MessageBoxes::Icon::None);
    }
    pnl_Search->setDatabasePath(db_->databasePath());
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
    BeginBusy();
    QString failure;
    try {
        commands_->showKind(item->text(0));
        pnl_Compare->clearComparison();
    } catch (const std::exception& e) {
        if (!alreadyTold(e)) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // The busy state ends before any report, so the tree is never left disabled.
    EndBusy();
    if (!failure.isEmpty()) {
        boxes_.reportError(this, failure);
    }
}

void Tfrm_ts::findKeyword() {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && !pnl_Search->isAncestorOf(focused)) {
        focusBeforeFind_ = focused;
    }
    RzGroupBar1->setCurrentIndex(1);
    pnl_Search->focusKeyword();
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
        boxes_.reportError(this, e);
    }
    searchMode_ = searchMode;
    shownHit_.reset();
}

void Tfrm_ts::showHit(const QString& kind, qint64 id, const QString& keyword) {
    try {
        browser().ShowResultPage(ResultProducts(productById(Query(), kind, id)));
        // The hit clicked is the one selected in the tree.
        shownHit_ = pnl_Search->selectedHit();
        if (!keyword.isEmpty()) {
            pages::post(*WB, pages::keywordMarksCall(keyword));
        }
    } catch (const std::exception& e) {
        boxes_.reportError(this, e);
    }
}

void Tfrm_ts::clearComparison() {
    try {
        pnl_Compare->clearComparison();
    } catch (const std::exception& e) {
        boxes_.reportError(this, e);
    }
}

std::optional<QString> Tfrm_ts::chosenModel(const std::optional<QString>& model) {
    if (!model || *model == allOption()) {
        boxes_.show(this, QStringLiteral("信息"), QStringLiteral("请选择产品型号！"),
                    MessageBoxes::Icon::Error);
        return std::nullopt;
    }
    return model;
}

void Tfrm_ts::AddCurrentToCompare(const ProductOnPage& page) {
    if (!page.hasTable) {
        throw HtmlError(QStringLiteral("页面上没有参数表").toStdString());
    }
    if (!searchMode_ && !page.ofResult && !chosenModel(page.model)) {
        return;
    }
    pnl_Compare->addProduct(page.names, page.values);
}

void Tfrm_ts::AddCurrentToList(const ProductOnPage& page) {
    QString kind;
    QString model;
    std::optional<qint64> searchId;
    if (page.ofResult) {
        // One product of the result page, named by its own commands.
        kind = commands_->currentKind();
        model = page.model.value_or(QString());
        searchId = page.id;
    } else if (searchMode_) {
        // The product the page shows: the hit clicked last. The tree's selection may have
        // moved since (by the arrow keys) without changing the page.
        const std::optional<SearchCentre::SelectedHit> hit = shownHit_;
        if (!hit) {
            return;
        }
        kind = hit->kind;
        model = hit->model;
        searchId = hit->id;
    } else {
        const std::optional<QString> chosen =
            chosenModel(commands_->currentKind().isEmpty() ? std::nullopt : page.chosenModel);
        if (!chosen) {
            return;
        }
        // The kind whose page is shown: the leaf clicked last. The tree's selection may have
        // moved since (to a group node, or by the keys) without changing the page.
        kind = commands_->currentKind();
        model = *page.model;
    }
    const std::optional<ListItem> item = listItemToAdd(kind, model, page, searchId);
    if (!item) {
        return;
    }
    ShowListWindow([this, item = *item] { frm_DispositionList->AddItem(item); });
}

std::optional<ListItem> Tfrm_ts::listItemToAdd(const QString& kind, const QString& model,
                                               const ProductOnPage& page,
                                               std::optional<qint64> searchId) {
    // More than a chooser can sensibly list: the first of them are offered.
    constexpr int kChooserRows = 500;
    const DisplayNames& names = browser().displayNames();
    if (!searchId && frm_DispositionList->quoteShown()) {
        // A model whose later rows are still "所有" may stand for several products of other
        // prices: with the quote, the user says which one, never the first without a word.
        const QList<ListItem> products = listhandover::itemsOf(
            Query(), names, kind, model, page.choices, commands_->heldTo(), kChooserRows);
        if (products.size() > 1) {
            return chosenProduct(kind, products);
        }
        if (products.size() == 1) {
            return products.first();
        }
    }
    return listhandover::itemOf(Query(), names, kind, model, page.choices, searchId,
                                commands_->heldTo());
}

std::optional<ListItem> Tfrm_ts::chosenProduct(const QString& kind,
                                               const QList<ListItem>& products) {
    QList<QHash<QString, QString>> values;
    for (const ListItem& product : products) {
        values << product.values;
    }
    // The reference price is the item's price, which the chooser shows anyway.
    const QStringList columns =
        differingColumns(values, kindColumns(Query(), kind), {listhandover::kReferencePrice});
    ProductChooserDialog chooser(this, products, columns,
                                 browser().displayNames().displayAll(columns));
    if (execModal(chooser) != QDialog::Accepted) {
        return std::nullopt;
    }
    return products.value(chooser.chosen(), products.first());
}

void Tfrm_ts::ShowListWindow(std::function<void()> then) {
    // The main window leaves the maximised state first; it is sized and placed only once the
    // platform has confirmed that (a compositor ends a program that sizes a window it still
    // holds maximised).
    listWindowRestore_->thenRun([this, then = std::move(then)] {
        const QScreen* shown = screenOf(this);
        const SideBySide places =
            sideBySide(shown->geometry().size(), frm_DispositionList->quoteExtraWidth());
        if (platformPlacesWindows()) {
            // Moves are ignored here: the main window keeps its size and place, and the list
            // window, a transient window of the main window, is placed by the compositor.
            setOuterSize(frm_DispositionList, places.list.size());
            frm_DispositionList->show();
        } else {
            setOuterGeometry(this, places.main);
            setOuterGeometry(frm_DispositionList, places.list);
            frm_DispositionList->show();
            // Framed only now, the list window may need its inner size again for its outer one.
            setOuterGeometry(frm_DispositionList, places.list);
        }
        activateWindow();
        raise();
        then();
    });
}

void Tfrm_ts::closeEvent(QCloseEvent* event) {
    if (!frm_DispositionList->mayDiscardQuote()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tfrm_ts::restoreListOfLastRun() {
    if (frm_DispositionList->offerRecovery()) {
        ShowListWindow([] {});
    }
}

void Tfrm_ts::setUpListWindow() {
    frm_DispositionList->files().setProductLookup(
        [this](const ListItem& item) { return listhandover::lookUp(Query(), item); });
    frm_DispositionList->setModelLookup([this](const QSet<QString>& models) {
        return productsOfModels(Query(), leafTexts(tv_tsList), models);
    });
    try {
        const CompatRules read =
            readCompatRules(dataDir_ + QStringLiteral("compat.lst"),
                            [this](const QString& kind) { return kindColumns(Query(), kind); });
        if (!read.problems.isEmpty()) {
            boxes_.show(this, applicationCaption(),
                        QStringLiteral("兼容规则文件中有无法使用的行，已跳过：\n") +
                            compatProblemsText(read.problems),
                        MessageBoxes::Icon::Warning);
        }
        frm_DispositionList->setCompatRules(read.rules);
        // Browsing is held to the listed products by the same rules.
        const auto fitOf = [this, rules = read.rules](const QString& kind) {
            return ProductFit(kind, rules,
                              listhandover::listedParts(frm_DispositionList->Contents().items));
        };
        commands_->setFitSource(fitOf);
        pnl_Search->setFitSource(fitOf);
    } catch (const std::exception& e) {
        boxes_.reportError(this, e);
    }
    connect(frm_DispositionList, &Tfrm_DispositionList::listChanged, commands_,
            &PageCommands::listChanged);
    connect(frm_DispositionList, &Tfrm_DispositionList::quoteWidthChanged, this,
            &Tfrm_ts::listWindowWidthChanged);
}

void Tfrm_ts::listWindowWidthChanged(int previousExtra) {
    if (platformPlacesWindows() || !frm_DispositionList->isVisible()) {
        return;
    }
    // Windows still where the program put them side by side are put side by side again for
    // the new width; windows the user has moved stay (the list window is only kept on its
    // screen).
    const QScreen* shown = screenOf(this);
    const SideBySide before = sideBySide(shown->geometry().size(), previousExtra);
    if (frameGeometry() != before.main ||
        frm_DispositionList->frameGeometry().topLeft() != before.list.topLeft()) {
        return;
    }
    const SideBySide places =
        sideBySide(shown->geometry().size(), frm_DispositionList->quoteExtraWidth());
    setOuterGeometry(this, places.main);
    setOuterGeometry(frm_DispositionList, places.list);
}

void Tfrm_ts::rendererEnded() {
    boxes_.show(this, applicationCaption(), errortext::pageReloaded(), MessageBoxes::Icon::Warning);
}
