/*
 * Runs the price-list import. The constructor builds the form and starts reader_; later, its
 * tableRead or failed signal fills the form in. tableRead refills the three column combos, guesses
 * their columns from header words and shows the preview, and only then connects the combos. Each
 * column change goes through columnsChanged, which looks the models up again only when the model
 * column changed. It then recomputes match_, the counts, the details and whether 导入 is enabled.
 * accept keeps match_.matched in prices_ and closes only if that does not throw.
 */
#include "configlist/PriceListDialog.h"

#include "configlist/PriceTableReader.h"
#include "platform/dialogs/MessageBoxes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// How many rows under the header the preview shows.
constexpr int kPreviewRows = 8;

QComboBox* makeCombo(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMinimumWidth(160);
    return combo;
}

// The first column whose caption holds one of `words`, or `otherwise`.
int guessColumn(const QStringList& captions, const QStringList& words, int otherwise) {
    for (int i = 0; i < captions.size(); ++i) {
        for (const QString& word : words) {
            if (captions[i].contains(word)) {
                return i;
            }
        }
    }
    return otherwise;
}

QString section(const QString& caption, const QStringList& lines) {
    // An empty group yields nothing, so the details hold only groups with lines, each as its
    // caption, its lines and a blank line.
    return lines.isEmpty() ? QString()
                           : caption + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n\n");
}

} // namespace

PriceListDialog::PriceListDialog(QWidget* parent, const QString& file, ModelLookup lookup,
                                 ShopPrices& prices, MessageBoxes& boxes, const QString& tool)
    : QDialog(parent), fileName_(QFileInfo(file).fileName()), lookup_(std::move(lookup)),
      prices_(prices), boxes_(boxes), reader_(new PriceTableReader(this, tool)) {
    setObjectName(QStringLiteral("dlg_PriceList"));
    setWindowTitle(QStringLiteral("价格表"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    lbl_File = new QLabel(QStringLiteral("正在读取 %1 …").arg(fileName_), this);
    lbl_File->setObjectName(QStringLiteral("lbl_File"));
    lbl_File->setTextFormat(Qt::PlainText);
    layout->addWidget(lbl_File);
    auto* form = new QFormLayout;
    cmb_Model = makeCombo("cmb_Model", this);
    cmb_Price = makeCombo("cmb_Price", this);
    cmb_Kind = makeCombo("cmb_Kind", this);
    form->addRow(QStringLiteral("型号列："), cmb_Model);
    form->addRow(QStringLiteral("价格列："), cmb_Price);
    form->addRow(QStringLiteral("种类列："), cmb_Kind);
    layout->addLayout(form);
    tbl_Preview = new QTableWidget(this);
    tbl_Preview->setObjectName(QStringLiteral("tbl_Preview"));
    tbl_Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_Preview->verticalHeader()->hide();
    layout->addWidget(tbl_Preview, 1);
    lbl_Result = new QLabel(this);
    lbl_Result->setObjectName(QStringLiteral("lbl_Result"));
    lbl_Result->setTextFormat(Qt::PlainText);
    lbl_Result->setWordWrap(true);
    layout->addWidget(lbl_Result);
    txt_Details = new QPlainTextEdit(this);
    txt_Details->setObjectName(QStringLiteral("txt_Details"));
    txt_Details->setReadOnly(true);
    layout->addWidget(txt_Details, 1);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("导入"));
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btn_Import"));
    // 导入 stays off until a table is read and at least one row matches.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addWidget(buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &PriceListDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PriceListDialog::reject);
    connect(reader_, &PriceTableReader::tableRead, this, &PriceListDialog::tableRead);
    connect(reader_, &PriceTableReader::failed, this, &PriceListDialog::readFailed);
    // Reading starts only after the signals are connected, so every result from reader_ reaches
    // the slots.
    reader_->read(file);
}

PriceListDialog::~PriceListDialog() = default;

void PriceListDialog::tableRead(const PriceTable& table) {
    table_ = table;
    // The first row is the header; an empty table gives no captions.
    const QStringList captions = table_.isEmpty() ? QStringList() : table_.first().cells;
    // Counts the rows under the header: a table of only a header shows 0, and qMax keeps an empty
    // table at 0 rather than -1.
    lbl_File->setText(QStringLiteral("%1：%2 行").arg(fileName_).arg(qMax(qsizetype(0), table_.size() - 1)));
    for (QComboBox* combo : {cmb_Model, cmb_Price, cmb_Kind}) {
        // Signals stay blocked during the refill, so clear and addItem do not trigger a recount
        // with a half-filled set.
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (combo == cmb_Kind) {
            // The kind combo's first entry carries -1 as its data, so column i sits at combo index
            // i+1 while its data stays i.
            combo->addItem(QStringLiteral("（无）"), -1);
        }
        for (int i = 0; i < captions.size(); ++i) {
            combo->addItem(captions[i], i);
        }
    }
    // When no caption matches, the model defaults to column 0 and the price to column 1.
    cmb_Model->setCurrentIndex(guessColumn(captions, {QStringLiteral("型号")}, 0));
    cmb_Price->setCurrentIndex(guessColumn(captions, {QStringLiteral("价")}, 1));
    // The guess is shifted by one for the (无) entry. No match gives -1+1 = 0, which selects (无); a
    // match in column 2 selects index 3.
    cmb_Kind->setCurrentIndex(
        guessColumn(captions, {QStringLiteral("种类"), QStringLiteral("类别"), QStringLiteral("分类")}, -1) + 1);
    for (QComboBox* combo : {cmb_Model, cmb_Price, cmb_Kind}) {
        connect(combo, &QComboBox::currentIndexChanged, this, &PriceListDialog::columnsChanged);
    }
    showPreview();
    columnsChanged();
}

void PriceListDialog::readFailed(const QString& why) {
    lbl_File->setText(QStringLiteral("无法读取 %1").arg(fileName_));
    lbl_Result->setText(why);
}

void PriceListDialog::showPreview() {
    // Shows at most kPreviewRows rows under the header. A table of 21 rows (the header and 20)
    // shows 8, and one of 4 rows shows 3.
    const int rows = int(qMin(qsizetype(kPreviewRows), qMax(qsizetype(0), table_.size() - 1)));
    int columns = 0;
    // The column count is the widest among the header and the shown rows, since rows may differ in
    // length.
    for (int i = 0; i <= rows && i < table_.size(); ++i) {
        columns = qMax(columns, int(table_[i].cells.size()));
    }
    tbl_Preview->setRowCount(rows);
    tbl_Preview->setColumnCount(columns);
    tbl_Preview->setHorizontalHeaderLabels(table_.isEmpty() ? QStringList() : table_.first().cells);
    for (int r = 0; r < rows; ++r) {
        // Preview row r is table row r+1, past the header. Shorter rows leave their trailing cells
        // empty.
        const QStringList& cells = table_[r + 1].cells;
        for (int c = 0; c < cells.size(); ++c) {
            tbl_Preview->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
}

void PriceListDialog::columnsChanged() {
    // The combos' data holds column numbers; the kind's data is -1 when no kind column is chosen.
    const PriceColumns columns{cmb_Model->currentData().toInt(), cmb_Price->currentData().toInt(),
                               cmb_Kind->currentData().toInt()};
    // The lookup into the data runs only when the model column changes, and changing the price or
    // kind column reuses held_. lookedUpColumn_ starts at -1, so the first call looks up.
    if (columns.model != lookedUpColumn_) {
        // Without a lookup nothing counts as held.
        held_ = lookup_ ? lookup_(listedModels(table_, columns.model))
                        : QHash<QString, QList<ProductOfModel>>();
        lookedUpColumn_ = columns.model;
    }
    match_ = matchPriceList(table_, columns, held_, QDate::currentDate());
    lbl_Result->setText(QStringLiteral("可导入 %1 项；数据中没有的型号 %2 项；多个种类都有的型号 %3 项；"
                                       "价格无法识别 %4 项。")
                            .arg(match_.matched.size())
                            .arg(match_.unknown.size())
                            .arg(match_.ambiguous.size())
                            .arg(match_.unpriced.size()));
    txt_Details->setPlainText(
        section(QStringLiteral("数据中没有的型号："), match_.unknown) +
        section(QStringLiteral("多个种类都有的型号（请选择种类列）："), match_.ambiguous) +
        section(QStringLiteral("价格无法识别："), match_.unpriced));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!match_.matched.isEmpty());
}

void PriceListDialog::accept() {
    try {
        prices_.keep(match_.matched);
    } catch (const std::exception& e) {
        // Nothing was kept; the user may try again or cancel.
        boxes_.reportError(this, e);
        return;
    }
    // Closes only after the prices were kept.
    QDialog::accept();
}
