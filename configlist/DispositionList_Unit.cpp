#include "configlist/DispositionList_Unit.h"

#include "configlist/ListCsv.h"
#include "pages/DeleteAddress.h"
#include "pages/ListPage.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/print/PageSetup.h"
#include "platform/text/ErrorTexts.h"
#include "platform/text/ShortDate.h"
#include "platform/view/HtmlView.h"
#include "platform/view/PageScripts.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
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
                                "return n;");

QVariantList itemArgs(const QString& kind, const QString& model) {
    return {kind, listpage::itemFragment(model, kind)};
}

QPushButton* makeButton(const QString& name, const QString& caption, int width,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(width, 25);
    return button;
}

QString saveFileWithDialog(QWidget* parent, const QString& caption, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, caption, suggested,
                                        QStringLiteral("CSV (*.csv)"));
}

} // namespace

Tfrm_DispositionList::Tfrm_DispositionList(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      saveFileDialog_(saveFileWithDialog) {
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
    WB->setNavigationHandler(
        [this](const QString& address, bool& cancel) { WBBeforeNavigate2(address, cancel); });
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
    // keep their places whatever the panel's width.
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(9, 16, 0, 4);
    buttons->setSpacing(5);
    btn_ClearList = makeButton(QStringLiteral("btn_ClearList"), QStringLiteral("清空(&C)"), 56, panel);
    btn_Print = makeButton(QStringLiteral("btn_Print"), QStringLiteral("打印(&P)"), 59, panel);
    btn_Export = makeButton(QStringLiteral("btn_Export"), QStringLiteral("导出(&E)"), 59, panel);
    for (QPushButton* button : {btn_ClearList, btn_Print, btn_Export}) {
        buttons->addWidget(button, 0, Qt::AlignTop);
    }
    buttons->addStretch(1);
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
    listDate_ = shortDate(QDate::currentDate());
    kept_.clear();
    WB->loadHtml(listpage::document(listDate_));
}

void Tfrm_DispositionList::RestoreList() {
    WB->loadHtml(listpage::document(listDate_));
    if (kept_.isEmpty()) {
        return;
    }
    QVariantList items;
    for (const auto& [kind, model] : std::as_const(kept_)) {
        items.append(QVariant(itemArgs(kind, model)));
    }
    WB->post(kAppendAll, {QVariant(items)});
}

void Tfrm_DispositionList::AddItem(const QString& kind, const QString& model) {
    const int row = FindItemRow(kind);
    if (row < 0) {
        kept_.append({kind, model});
        WB->post(kAppendAll, {QVariant(QVariantList{QVariant(itemArgs(kind, model))})});
        return;
    }
    if (messageBoxes().askYesNo(this, QStringLiteral("询问"),
                                QStringLiteral("%1已存在于配置单中，是否要替换？").arg(kind))) {
        ReplaceItem(row, kind, model);
    }
}

int Tfrm_DispositionList::FindItemRow(const QString& kind) const {
    for (int i = 0; i < kept_.size(); ++i) {
        if (kept_[i].first == kind) {
            return i;
        }
    }
    return -1;
}

void Tfrm_DispositionList::ReplaceItem(int row, const QString& kind, const QString& model) {
    if (row < 0 || row >= kept_.size()) {
        throw std::out_of_range(QStringLiteral("配置单中没有第 %1 行").arg(row + 1).toStdString());
    }
    kept_[row].second = model;
    WB->post(kReplace, {row, listpage::itemFragment(model, kind)});
}

void Tfrm_DispositionList::DeleteItem(const QString& kind) {
    const int row = FindItemRow(kind);
    if (row < 0) {
        return;
    }
    kept_.removeAt(row);
    WB->post(kDeleteRow, {row});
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
    return kept_;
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

void Tfrm_DispositionList::btn_ExportClick() {
    guarded([this] {
        const QString file = saveFileDialog_(this, QStringLiteral("导出配置单"),
                                             QStringLiteral("配置单.csv"));
        if (file.isEmpty()) {
            return;
        }
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(listCsv(Items())) < 0 || !out.commit()) {
            throw std::runtime_error(
                errortext::fileNotWritten(file, out.errorString()).toStdString());
        }
    });
}

void Tfrm_DispositionList::setSaveFileDialog(SaveFileDialog dialog) {
    saveFileDialog_ = dialog ? std::move(dialog) : SaveFileDialog(saveFileWithDialog);
}

void Tfrm_DispositionList::WBBeforeNavigate2(const QString& address, bool& cancel) {
    const std::optional<QString> kind = deleteAddressKind(address);
    if (!kind) {
        return;
    }
    cancel = true;
    guarded([this, &kind] { DeleteItem(*kind); });
}
