#include "configlist/DispositionList_Unit.h"

#include "pages/DeleteAddress.h"
#include "pages/ListPage.h"
#include "pages/QuotePage.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/print/PageSetup.h"
#include "platform/text/ErrorTexts.h"
#include "platform/text/ShortDate.h"
#include "platform/view/HtmlView.h"
#include "platform/view/PageScripts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace {

// The web address that follows "官方网址:" in the footer of a printed list.
const QString kMakerAddress = QStringLiteral("http://www.parvex2010.cn");

// The list view's user agent.
const QString kListUserAgent = QStringLiteral("Mozilla");

// Every script finds the table "list" first, and fails plainly without it.
const QString kFindTable =
    pagescript::findElement() +
    QStringLiteral("var table = find('list');"
                   "if (table === null || table.tagName !== 'TABLE')"
                   "  throw new Error('配置单页面中没有表格 list');"
                   "function append(kind, fragment) {"
                   "  var row = table.insertRow(table.rows.length);"
                   "  var first = row.insertCell(row.cells.length);"
                   "  first.setAttribute('width', '20%');"
                   "  first.textContent = kind;"
                   "  row.insertCell(row.cells.length).innerHTML = fragment;"
                   "}");

// Appends every [kind, fragment] pair of arguments[0], in order.
const QString kAppendAll = kFindTable + QStringLiteral("arguments[0].forEach(function (item) {"
                                                       "  append(item[0], item[1]);"
                                                       "});"
                                                       "return table.rows.length;");

// Row arguments[0] gets arguments[1] as its second cell's markup.
const QString kReplace = kFindTable + QStringLiteral("var row = table.rows[arguments[0]];"
                                                     "if (row === undefined || row.cells.length < 2)"
                                                     "  throw new Error('配置单中没有第 ' + "
                                                     "(arguments[0] + 1) + ' 行');"
                                                     "row.cells[1].innerHTML = arguments[1];"
                                                     "return true;");

const QString kDeleteRow = kFindTable + QStringLiteral("table.deleteRow(arguments[0]);"
                                                       "return true;");

// The n-th span "del" belongs to row n: one display for the spans of all rows.
const QString kDeleteLinksDisplay =
    kFindTable + QStringLiteral("var spans = document.querySelectorAll('[id=\"del\"]');"
                                "var n = Math.min(table.rows.length, spans.length);"
                                "for (var i = 0; i < n; ++i) spans[i].style.display = arguments[0];"
                                "var warnings = document.getElementById('compatwarnings');"
                                "if (warnings !== null) warnings.style.display = arguments[0];"
                                "return n;");

// The compatibility warnings arguments[0] under the table, one a line; none: no lines.
const QString kShowWarnings =
    kFindTable + QStringLiteral("var old = document.getElementById('compatwarnings');"
                                "if (old !== null) old.remove();"
                                "if (arguments[0].length === 0) return 0;"
                                "var box = document.createElement('div');"
                                "box.id = 'compatwarnings';"
                                "box.style.cssText = 'padding-top:10px;color:#C00000';"
                                "arguments[0].forEach(function (line) {"
                                "  var div = document.createElement('div');"
                                "  div.textContent = line;"
                                "  box.appendChild(div);"
                                "});"
                                "table.parentNode.insertBefore(box, table.nextSibling);"
                                "return arguments[0].length;");



QVariantList itemArgs(const ListItem& item) {
    return {item.kind, listpage::itemFragment(item.model, item.kind, item.missing)};
}

QPushButton* makeButton(const QString& name, const QString& caption, int width,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(width, 25);
    return button;
}

// The top strip of the bottom panel: 15 pixels, above the buttons that stand at 16.
constexpr int kStripHeight = 15;

// A flat button of the top strip, as wide as its caption.
QPushButton* makeStripButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("保存(S)")) + 8);
    return button;
}

} // namespace

Tfrm_DispositionList::Tfrm_DispositionList(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      saveFileDialog_(defaultSaveFileDialog()), openFileDialog_(defaultOpenFileDialog()) {
    setWindowTitle(QStringLiteral("配置单生成器"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    setFont(f);
    // No sizing border: the window keeps the size the program gives it.
    move(358, 205);
    setFixedSize(356, 325);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    WB = new HtmlView(this);
    WB->setObjectName(QStringLiteral("WB"));
    WB->setUserAgent(kListUserAgent);
    layout->addWidget(WB, 1);
    pnl_Bottom = buildBottomPanel();
    layout->addWidget(pnl_Bottom);

    connect(btn_ClearList, &QPushButton::clicked, this, [this] { btn_ClearListClick(); });
    connect(btn_Print, &QPushButton::clicked, this, [this] { btn_PrintClick(); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { btn_ExportClick(); });
    connect(btn_Save, &QPushButton::clicked, this, [this] { btn_SaveClick(); });
    connect(btn_Open, &QPushButton::clicked, this, [this] { btn_OpenClick(); });
    connect(chk_Quote, &QCheckBox::toggled, this, [this](bool checked) { chk_QuoteClick(checked); });
    WB->setCommandState(quotepage::stateScript());
    WB->setNavigationHandler([this](const QString& address, const QVariant& state, bool& cancel) {
        WBBeforeNavigate2(address, state, cancel);
    });
    // The view reloads a document it lost with its renderer as first loaded: the list is
    // loaded again from the program's copy.
    connect(WB, &HtmlView::rendererEnded, this, [this] { rendererEnded(); });
    FormCreate();
}

Tfrm_DispositionList::~Tfrm_DispositionList() = default;

QWidget* Tfrm_DispositionList::buildBottomPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_Bottom"));
    panel->setFixedHeight(45);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    // The buttons stand 16 pixels from the top, the first 9 from the left, 5 apart; they
    // keep their places whatever the panel's width. The list's own work (the quote, saving
    // and opening) stands above them in the panel's top strip, small, so that the panel
    // keeps its size and the list window its narrow width beside the main window.
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(9, 1, 0, 4);
    rows->setSpacing(0);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(5);
    chk_Quote = new QCheckBox(QStringLiteral("报价"), panel);
    chk_Quote->setObjectName(QStringLiteral("chk_Quote"));
    btn_Save = makeStripButton(QStringLiteral("btn_Save"), QStringLiteral("保存(&S)"), panel);
    btn_Open = makeStripButton(QStringLiteral("btn_Open"), QStringLiteral("打开(&O)"), panel);
    for (QWidget* control : std::initializer_list<QWidget*>{chk_Quote, btn_Save, btn_Open}) {
        control->setFixedHeight(kStripHeight);
        strip->addWidget(control);
    }
    strip->addStretch(1);
    rows->addLayout(strip);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    btn_ClearList = makeButton(QStringLiteral("btn_ClearList"), QStringLiteral("清空(&C)"), 56, panel);
    btn_Print = makeButton(QStringLiteral("btn_Print"), QStringLiteral("打印(&P)"), 59, panel);
    btn_Export = makeButton(QStringLiteral("btn_Export"), QStringLiteral("导出(&E)"), 59, panel);
    for (QPushButton* button : {btn_ClearList, btn_Print, btn_Export}) {
        buttons->addWidget(button, 0, Qt::AlignTop);
    }
    buttons->addStretch(1);
    rows->addLayout(buttons);
    return panel;
}

void Tfrm_DispositionList::FormCreate() {
    ResetList();
}

void Tfrm_DispositionList::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void Tfrm_DispositionList::ResetList() {
    list_ = ListContents{};
    list_.date = shortDate(QDate::currentDate());
    showWholeList();
}

void Tfrm_DispositionList::RestoreList() {
    showWholeList();
}

void Tfrm_DispositionList::showWholeList() {
    if (quote_) {
        WB->loadHtml(quotepage::document(list_));
    } else {
        WB->loadHtml(listpage::document(list_.date));
        if (!list_.items.isEmpty()) {
            QVariantList items;
            for (const ListItem& item : std::as_const(list_.items)) {
                items.append(QVariant(itemArgs(item)));
            }
            WB->post(kAppendAll, {QVariant(items)});
        }
    }
    showWarnings();
}

void Tfrm_DispositionList::showWarnings() {
    const QStringList lines = compatWarningLines();
    // A list without rules or without disagreement keeps its document as it is.
    if (!lines.isEmpty() || !rules_.isEmpty()) {
        WB->post(kShowWarnings, {QVariant(lines)});
    }
}

QStringList Tfrm_DispositionList::compatWarningLines() const {
    return compatWarnings(rules_, list_.items);
}

void Tfrm_DispositionList::itemsChanged() {
    if (quote_) {
        // The quote's rows, amounts and total all change with an item: built again.
        showWholeList();
    } else {
        showWarnings();
    }
}

void Tfrm_DispositionList::AddItem(const QString& kind, const QString& model) {
    ListItem item;
    item.kind = kind;
    item.model = model;
    AddItem(item);
}

void Tfrm_DispositionList::AddItem(const ListItem& item) {
    const int row = FindItemRow(item.kind);
    if (row < 0) {
        list_.items.append(item);
        if (!quote_) {
            WB->post(kAppendAll, {QVariant(QVariantList{QVariant(itemArgs(item))})});
        }
        itemsChanged();
        return;
    }
    if (messageBoxes().askYesNo(this, QStringLiteral("询问"),
                                QStringLiteral("%1已存在于配置单中，是否要替换？").arg(item.kind))) {
        list_.items[row] = replacement(list_.items[row], item);
        ReplaceItem(row, item.kind, item.model);
    }
}

int Tfrm_DispositionList::FindItemRow(const QString& kind) const {
    for (int i = 0; i < list_.items.size(); ++i) {
        if (list_.items[i].kind == kind) {
            return i;
        }
    }
    return -1;
}

void Tfrm_DispositionList::ReplaceItem(int row, const QString& kind, const QString& model) {
    if (row < 0 || row >= list_.items.size()) {
        throw std::out_of_range(QStringLiteral("配置单中没有第 %1 行").arg(row + 1).toStdString());
    }
    ListItem& item = list_.items[row];
    if (item.model != model) {
        // Another product: what was known of the old one does not hold for it.
        item.model = model;
        item.productId.reset();
        item.values.clear();
        item.price.clear();
        item.missing = false;
    }
    if (!quote_) {
        WB->post(kReplace, {row, listpage::itemFragment(model, kind, item.missing)});
    }
    itemsChanged();
}

void Tfrm_DispositionList::DeleteItem(const QString& kind) {
    const int row = FindItemRow(kind);
    if (row < 0) {
        return;
    }
    list_.items.removeAt(row);
    if (!quote_) {
        WB->post(kDeleteRow, {row});
    }
    itemsChanged();
}

void Tfrm_DispositionList::HideDeleteLinks() {
    WB->post(kDeleteLinksDisplay, {QStringLiteral("none")});
}

void Tfrm_DispositionList::ShowDeleteLinks() {
    WB->post(kDeleteLinksDisplay, {QString()});
}

void Tfrm_DispositionList::SetPageHeaderFooter(const QString& header, const QString& footer) {
    pagesetup::write({header, footer});
}

void Tfrm_DispositionList::ResetPageHeaderFooter() {
    pagesetup::write(pagesetup::standardValues());
}

QList<QPair<QString, QString>> Tfrm_DispositionList::Items() const {
    QList<QPair<QString, QString>> out;
    for (const ListItem& item : list_.items) {
        out.append({item.kind, item.model});
    }
    return out;
}

void Tfrm_DispositionList::rendererEnded() {
    guarded([this] { RestoreList(); });
    messageBoxes().show(this, applicationCaption(), errortext::pageReloaded(),
                        MessageBoxes::Icon::Warning);
}

void Tfrm_DispositionList::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        reportError(this, e);
    }
}

void Tfrm_DispositionList::btn_ClearListClick() {
    guarded([this] { ResetList(); });
}

void Tfrm_DispositionList::btn_PrintClick() {
    guarded([this] { printList(); });
}

void Tfrm_DispositionList::printList() {
    HideDeleteLinks();
    // One print at a time: the button comes back when this one has ended.
    btn_Print->setEnabled(false);
    try {
        SetPageHeaderFooter(QString(), QStringLiteral("官方网址:") + kMakerAddress);
        WB->print([this](bool, const QString& error) { printEnded(error); });
    } catch (const std::exception& e) {
        printEnded(QString::fromUtf8(e.what()));
    }
}

void Tfrm_DispositionList::printEnded(const QString& printError) {
    btn_Print->setEnabled(true);
    QString failure = printError;
    try {
        ShowDeleteLinks();
        ResetPageHeaderFooter();
    } catch (const std::exception& e) {
        if (failure.isEmpty()) {
            failure = QString::fromUtf8(e.what());
        }
    }
    if (!failure.isEmpty()) {
        reportError(this, failure);
    }
}

void Tfrm_DispositionList::setCompatRules(QList<CompatRule> rules) {
    rules_ = std::move(rules);
    guarded([this] { showWarnings(); });
}

void Tfrm_DispositionList::WBBeforeNavigate2(const QString& address, bool& cancel) {
    WBBeforeNavigate2(address, QVariant(), cancel);
}

void Tfrm_DispositionList::WBBeforeNavigate2(const QString& address, const QVariant& pageState,
                                             bool& cancel) {
    if (quotepage::isQuoteEditAddress(address)) {
        cancel = true;
        guarded([this, &pageState] { quoteEdited(pageState); });
        return;
    }
    const std::optional<QString> kind = deleteAddressKind(address);
    if (!kind) {
        return;
    }
    cancel = true;
    guarded([this, &kind] { DeleteItem(*kind); });
}
