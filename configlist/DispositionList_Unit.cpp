#include "configlist/DispositionList_Unit.h"

#include "pages/DeleteAddress.h"
#include "platform/text/ErrorTexts.h"
#include "platform/view/HandlerScope.h"
#include "platform/view/HtmlView.h"
#include "configlist/ListCsv.h"
#include "pages/ListPage.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/view/PageScripts.h"
#include "platform/print/PageSetup.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace {

// The web address that follows "官方网址:" in the footer of a printed list.
const QString kMakerAddress = QStringLiteral("http://www.parvex2010.cn");

// Every script finds the table "list" first, and fails plainly without it.
const QString kFindTable =
    pagescript::findElement() +
    QStringLiteral("var table = find('list');"
                   "if (table === null || table.tagName !== 'TABLE')"
                   "  throw new Error('配置单页面中没有表格 list');"
                   "function rowOf(kind) {"
                   "  for (var i = 0; i < table.rows.length; ++i) {"
                   "    var cell = table.rows[i].cells[0];"
                   "    if (cell !== undefined && cell.textContent === kind) return i;"
                   "  }"
                   "  return -1;"
                   "}"
                   "function append(kind, fragment) {"
                   "  var row = table.insertRow(table.rows.length);"
                   "  var first = row.insertCell(row.cells.length);"
                   "  first.setAttribute('width', '20%');"
                   "  first.textContent = kind;"
                   "  row.insertCell(row.cells.length).innerHTML = fragment;"
                   "}");

const QString kFindRow = kFindTable + QStringLiteral("return rowOf(arguments[0]);");

// The row of arguments[0], or, when there is none, -1 after appending the item (kind as
// the first cell's text, arguments[1] as the second cell's markup): one round trip for the
// usual add.
const QString kFindOrAppend =
    kFindTable + QStringLiteral("var found = rowOf(arguments[0]);"
                                "if (found >= 0) return found;"
                                "append(arguments[0], arguments[1]);"
                                "return -1;");

// Appends every [kind, fragment] pair of arguments[0], in order.
const QString kAppendAll = kFindTable + QStringLiteral("arguments[0].forEach(function (item) {"
                                                       "  append(item[0], item[1]);"
                                                       "});"
                                                       "return table.rows.length;");

const QString kReplace = kFindTable + QStringLiteral("var row = table.rows[arguments[0]];"
                                                     "if (row === undefined || row.cells.length < 2)"
                                                     "  throw new Error('配置单中没有第 ' + "
                                                     "(arguments[0] + 1) + ' 行');"
                                                     "row.cells[1].innerHTML = arguments[1];"
                                                     "return true;");

const QString kDelete = kFindTable + QStringLiteral("var found = rowOf(arguments[0]);"
                                                    "if (found >= 0) table.deleteRow(found);"
                                                    "return found;");

// The n-th span "del" belongs to row n: one display for the spans of all rows.
const QString kDeleteLinksDisplay =
    kFindTable + QStringLiteral("var spans = document.querySelectorAll('[id=\"del\"]');"
                                "var n = Math.min(table.rows.length, spans.length);"
                                "for (var i = 0; i < n; ++i) spans[i].style.display = arguments[0];"
                                "return n;");

// Kind and model of every row; the model is the second cell's text without its link.
const QString kReadItems =
    kFindTable +
    QStringLiteral("return Array.from(table.rows, function (row) {"
                   "  var kind = row.cells[0] === undefined ? '' : row.cells[0].textContent;"
                   "  var model = row.cells[1] === undefined ? '' :"
                   "    Array.from(row.cells[1].childNodes).filter(function (node) {"
                   "      return !(node.nodeType === 1 && node.id === 'del');"
                   "    }).map(function (node) { return node.textContent; }).join('');"
                   "  return [kind, model];"
                   "});");

const QString kWhat = QStringLiteral("配置单");

QPushButton* placeButton(const QString& caption, int x, int width, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, 16, width, 25);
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
    setGeometry(358, 205, 356, 325);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    WB = new HtmlView(this);
    layout->addWidget(WB, 1);
    pnl_Bottom = new QWidget(this);
    pnl_Bottom->setFixedHeight(45);
    pnl_Bottom->setAutoFillBackground(true);
    QPalette white = pnl_Bottom->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnl_Bottom->setPalette(white);
    layout->addWidget(pnl_Bottom);
    btn_ClearList = placeButton(QStringLiteral("清空(&C)"), 9, 56, pnl_Bottom);
    btn_Print = placeButton(QStringLiteral("打印(&P)"), 70, 59, pnl_Bottom);
    btn_Export = placeButton(QStringLiteral("导出(&E)"), 134, 59, pnl_Bottom);

    connect(btn_ClearList, &QPushButton::clicked, this, [this] { btn_ClearListClick(); });
    connect(btn_Print, &QPushButton::clicked, this, [this] { btn_PrintClick(); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { btn_ExportClick(); });
    WB->setNavigationHandler(
        [this](const QString& address, bool& cancel) { WBBeforeNavigate2(address, cancel); });
    // The list lives in the page: when its renderer goes, the list is loaded again from the
    // program's copy, once no other handler is in progress (it may be the one cut off).
    connect(WB, &HtmlView::rendererEnded, this,
            [this] { HandlerScope::whenIdle(this, [this] { rendererEnded(); }); });
    FormCreate();
}

Tfrm_DispositionList::~Tfrm_DispositionList() = default;

void Tfrm_DispositionList::FormCreate() {
    ResetList();
}

void Tfrm_DispositionList::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void Tfrm_DispositionList::ResetList() {
    listDate_ = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    kept_.clear();
    WB->loadHtml(listpage::document(listDate_));
}

void Tfrm_DispositionList::RestoreList() {
    WB->loadHtml(listpage::document(listDate_));
    QVariantList items;
    for (const auto& [kind, model] : kept_) {
        items.append(QVariant(QVariantList{kind, listpage::itemFragment(model, kind)}));
    }
    WB->evaluate(kAppendAll, {QVariant(items)}, kWhat);
}

void Tfrm_DispositionList::AddItem(const QString& kind, const QString& model) {
    const int row =
        WB->evaluate(kFindOrAppend, {kind, listpage::itemFragment(model, kind)}, kWhat).toInt();
    if (row < 0) {
        kept_.append({kind, model});
        return;
    }
    if (messageBoxes().askYesNo(this, QStringLiteral("询问"),
                                QStringLiteral("%1已存在于配置单中，是否要替换？").arg(kind))) {
        ReplaceItem(row, kind, model);
    }
}

int Tfrm_DispositionList::FindItemRow(const QString& kind) {
    return WB->evaluate(kFindRow, {kind}, kWhat).toInt();
}

void Tfrm_DispositionList::ReplaceItem(int row, const QString& kind, const QString& model) {
    WB->evaluate(kReplace, {row, listpage::itemFragment(model, kind)}, kWhat);
    if (row >= 0 && row < kept_.size()) {
        kept_[row].second = model;
    }
}

void Tfrm_DispositionList::DeleteItem(const QString& kind) {
    const int row = WB->evaluate(kDelete, {kind}, kWhat).toInt();
    if (row >= 0 && row < kept_.size()) {
        kept_.removeAt(row);
    }
}

void Tfrm_DispositionList::HideDeleteLinks() {
    WB->evaluate(kDeleteLinksDisplay, {QStringLiteral("none")}, kWhat);
}

void Tfrm_DispositionList::ShowDeleteLinks() {
    WB->evaluate(kDeleteLinksDisplay, {QString()}, kWhat);
}

void Tfrm_DispositionList::SetPageHeaderFooter(const QString& header, const QString& footer) {
    pagesetup::write({header, footer});
}

void Tfrm_DispositionList::ResetPageHeaderFooter() {
    pagesetup::write(pagesetup::standardValues());
}

QList<QPair<QString, QString>> Tfrm_DispositionList::Items() {
    QList<QPair<QString, QString>> items;
    for (const QVariant& row : WB->evaluate(kReadItems, {}, kWhat).toList()) {
        const QVariantList pair = row.toList();
        items.append({pair.value(0).toString(), pair.value(1).toString()});
    }
    return items;
}

void Tfrm_DispositionList::rendererEnded() {
    guarded([this] { RestoreList(); });
    messageBoxes().show(this, applicationCaption(), errortext::pageReloaded(),
                        MessageBoxes::Icon::Warning);
}

void Tfrm_DispositionList::guarded(const std::function<void()>& work) {
    const HandlerScope scope;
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
    // Whatever becomes of the print, the links come back and the standard header and footer
    // are written back; the print's own error is the one reported.
    std::exception_ptr printError;
    try {
        SetPageHeaderFooter(QString(), QStringLiteral("官方网址:") + kMakerAddress);
        WB->print();
    } catch (...) {
        printError = std::current_exception();
    }
    try {
        ShowDeleteLinks();
        ResetPageHeaderFooter();
    } catch (...) {
        if (!printError) {
            throw;
        }
    }
    if (printError) {
        std::rethrow_exception(printError);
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
