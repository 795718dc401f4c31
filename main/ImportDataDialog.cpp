/*
 * Runs the import tool as a child QProcess and shows its work in the dialog. btn_StartClick builds
 * the argument list from the fields and the mode. readOutput splits both output channels into
 * lines, and showLine sends progress lines to the bar and status and the rest to the log.
 * importFinished or importFailedToStart drains the output, reports and drops the process. A
 * non-null process_ marks a running import: it blocks closing, and setRunning disables the inputs
 * meanwhile. Only a normal exit with code 0 records the target folder and enables btn_Open, which
 * passes it to openDataSet_.
 */
#include "main/ImportDataDialog.h"

#include "main/ImportToolOutput.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The choices of cbx_Mode, in its order.
enum Mode { NewFolder, ReplaceFolder, UpdateFolder };

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so pressing Enter in a line edit starts nothing.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ImportDataDialog::ImportDataDialog(QWidget* parent, QString tool, OpenDataSet openDataSet)
    : QDialog(parent),
      tool_(tool.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("parvex-import"))
                           : std::move(tool)),
      openDataSet_(openDataSet ? std::move(openDataSet) : OpenDataSet(&ImportDataDialog::restartOn)) {
    setObjectName(QStringLiteral("frm_ImportData"));
    setWindowTitle(QStringLiteral("导入数据"));

    edt_Source = new QLineEdit(this);
    edt_Source->setObjectName(QStringLiteral("edt_Source"));
    edt_Source->setPlaceholderText(QStringLiteral("放 CSV 文件的文件夹，或 XLSX 工作簿"));
    btn_SourceFolder = button(this, "btn_SourceFolder", QStringLiteral("文件夹…"));
    btn_SourceWorkbook = button(this, "btn_SourceWorkbook", QStringLiteral("工作簿…"));
    edt_Target = new QLineEdit(this);
    edt_Target->setObjectName(QStringLiteral("edt_Target"));
    edt_Target->setPlaceholderText(QStringLiteral("新数据所在的文件夹"));
    btn_Target = button(this, "btn_Target", QStringLiteral("浏览…"));
    cbx_Mode = new QComboBox(this);
    cbx_Mode->setObjectName(QStringLiteral("cbx_Mode"));
    cbx_Mode->addItems({QStringLiteral("新建文件夹"), QStringLiteral("替换已有的文件夹"),
                        QStringLiteral("更新已有的数据（产品保留编号）")});
    btn_Start = button(this, "btn_Start", QStringLiteral("开始导入"));
    prg_Import = new QProgressBar(this);
    prg_Import->setObjectName(QStringLiteral("prg_Import"));
    // A range of 0..1 at 0 shows an empty, idle bar, unlike the busy 0..0.
    prg_Import->setRange(0, 1);
    prg_Import->setValue(0);
    lbl_Status = new QLabel(this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    mem_Messages = new QPlainTextEdit(this);
    mem_Messages->setObjectName(QStringLiteral("mem_Messages"));
    mem_Messages->setReadOnly(true);
    btn_Open = button(this, "btn_Open", QStringLiteral("打开新数据"));
    // Enabled only by importFinished after a successful run.
    btn_Open->setEnabled(false);
    btn_Close = button(this, "btn_Close", QStringLiteral("关闭"));

    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(edt_Source, 1);
    sourceRow->addWidget(btn_SourceFolder);
    sourceRow->addWidget(btn_SourceWorkbook);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(edt_Target, 1);
    targetRow->addWidget(btn_Target);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("来源："), sourceRow);
    form->addRow(QStringLiteral("目标："), targetRow);
    form->addRow(QStringLiteral("方式："), cbx_Mode);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Start);
    buttons->addStretch(1);
    buttons->addWidget(btn_Open);
    buttons->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(prg_Import);
    layout->addWidget(lbl_Status);
    layout->addWidget(mem_Messages, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(btn_SourceFolder, &QPushButton::clicked, this, &ImportDataDialog::chooseSourceFolder);
    connect(btn_SourceWorkbook, &QPushButton::clicked, this, &ImportDataDialog::chooseSourceWorkbook);
    connect(btn_Target, &QPushButton::clicked, this, &ImportDataDialog::chooseTarget);
    connect(btn_Start, &QPushButton::clicked, this, &ImportDataDialog::btn_StartClick);
    connect(btn_Open, &QPushButton::clicked, this, &ImportDataDialog::btn_OpenClick);
    // QDialog::close goes through closeEvent, which refuses while an import runs.
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::close);
}

ImportDataDialog::~ImportDataDialog() {
    if (process_ != nullptr) {
        // Disconnecting first keeps finished and errorOccurred from reaching handlers of a dialog
        // that is being destroyed.
        process_->disconnect(this);
        process_->kill(); // the import writes beside the target: the target stays as it was
        // Waits at most one second for the killed process to end.
        process_->waitForFinished(1000);
    }
}

void ImportDataDialog::restartOn(const QString& dataDir) {
    // The new instance gets "--data dataDir", and this one then leaves its event loop.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--data"), dataDir});
    QCoreApplication::quit();
}

void ImportDataDialog::closeEvent(QCloseEvent* event) {
    if (process_ != nullptr) {
        event->ignore(); // not while the import runs
        return;
    }
    QDialog::closeEvent(event);
}

// The file dialogs open window-modal and answer by signal, so no event loop runs here.
void ImportDataDialog::chooseSourceFolder() {
    auto* dialog = new QFileDialog(this, QStringLiteral("选择放 CSV 文件的文件夹"), edt_Source->text());
    // Deleted on close, so the dialogs that this and the next two methods open do not pile up.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // fileSelected comes only on accept, so cancelling keeps the field's text.
    connect(dialog, &QFileDialog::fileSelected, edt_Source, &QLineEdit::setText);
    dialog->open();
}

void ImportDataDialog::chooseSourceWorkbook() {
    auto* dialog = new QFileDialog(this, QStringLiteral("选择 XLSX 工作簿"), edt_Source->text(),
                                   QStringLiteral("XLSX 工作簿 (*.xlsx)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, edt_Source, &QLineEdit::setText);
    dialog->open();
}

void ImportDataDialog::chooseTarget() {
    auto* dialog = new QFileDialog(this, QStringLiteral("选择目标文件夹"), edt_Target->text());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    connect(dialog, &QFileDialog::fileSelected, edt_Target, &QLineEdit::setText);
    dialog->open();
}

QStringList ImportDataDialog::arguments() const {
    const QString target = edt_Target->text().trimmed();
    // Any index other than the two named modes, including -1 for no selection, takes the
    // new-folder form. Example: replacing with source "a" and target "b" gives {"a", "--out", "b",
    // "--replace"}.
    switch (cbx_Mode->currentIndex()) {
    case UpdateFolder:
        return {edt_Source->text().trimmed(), QStringLiteral("--update"), target};
    case ReplaceFolder:
        return {edt_Source->text().trimmed(), QStringLiteral("--out"), target, QStringLiteral("--replace")};
    default:
        return {edt_Source->text().trimmed(), QStringLiteral("--out"), target};
    }
}

void ImportDataDialog::btn_StartClick() {
    if (edt_Source->text().trimmed().isEmpty() || edt_Target->text().trimmed().isEmpty()) {
        lbl_Status->setText(QStringLiteral("请选择来源和目标文件夹。"));
        return;
    }
    mem_Messages->clear();
    // Cleared so that btn_OpenClick cannot open the result of an earlier run.
    importedDir_.clear();
    btn_Open->setEnabled(false);
    prg_Import->setRange(0, 0); // busy until the first progress line
    lbl_Status->setText(QStringLiteral("正在导入…"));
    // A child of the dialog, so it is deleted with it. process_ also serves as the running flag.
    process_ = new QProcess(this);
    connect(process_, &QProcess::readyReadStandardOutput, this,
            [this] { readOutput(QProcess::StandardOutput); });
    connect(process_, &QProcess::readyReadStandardError, this,
            [this] { readOutput(QProcess::StandardError); });
    connect(process_, &QProcess::finished, this, &ImportDataDialog::importFinished);
    connect(process_, &QProcess::errorOccurred, this, &ImportDataDialog::importFailedToStart);
    // Inputs are disabled before the start so that either ending handler can enable them again.
    setRunning(true);
    process_->start(tool_, arguments());
}

void ImportDataDialog::readOutput(QProcess::ProcessChannel channel) {
    // readAll reads only the current read channel, so the channel is selected first.
    process_->setReadChannel(channel);
    // pending_ is indexed by the channel (0 for output, 1 for errors) and keeps an unfinished line
    // between reads. Example: "12\n3" shows "12" and keeps "3".
    QByteArray& pending = pending_[channel];
    pending += process_->readAll();
    qsizetype end = 0;
    while ((end = pending.indexOf('\n')) >= 0) {
        showLine(QString::fromUtf8(pending.left(end)));
        pending.remove(0, end + 1);
    }
}

void ImportDataDialog::showLine(const QString& line) {
    const ImportToolLine read = readImportToolLine(line);
    if (!read.isProgress) {
        mem_Messages->appendPlainText(line);
        return;
    }
    // The bar counts in thousands of rows, so that millions fit its int range.
    prg_Import->setRange(0, int(read.toRead / 1000) + 1);
    prg_Import->setValue(int(read.read / 1000));
    lbl_Status->setText(QStringLiteral("已读 %1 行，共约 %2 行").arg(read.read).arg(read.toRead));
}

void ImportDataDialog::importFinished(int exitCode, QProcess::ExitStatus status) {
    // Drains what is left on both channels and shows a last line that has no newline.
    for (QProcess::ProcessChannel channel : {QProcess::StandardOutput, QProcess::StandardError}) {
        readOutput(channel);
        if (!pending_[channel].isEmpty()) {
            showLine(QString::fromUtf8(pending_[channel]));
            pending_[channel].clear();
        }
    }
    // A crash or a non-zero code counts as failure.
    const bool done = status == QProcess::NormalExit && exitCode == 0;
    prg_Import->setRange(0, 1);
    prg_Import->setValue(done ? 1 : 0);
    if (done) {
        // The target field was disabled while the tool ran, so it still names the folder the tool
        // wrote.
        importedDir_ = edt_Target->text().trimmed();
        lbl_Status->setText(QStringLiteral("导入完成。可以打开新数据（程序将重新启动）。"));
    } else {
        lbl_Status->setText(QStringLiteral("没有导入：目标文件夹未改动。"));
    }
    // deleteLater, because this runs inside the process's own signal.
    process_->deleteLater();
    process_ = nullptr;
    setRunning(false);
    btn_Open->setEnabled(done);
}

void ImportDataDialog::importFailedToStart(QProcess::ProcessError error) {
    // Other errors come while the process runs and end in importFinished, so only a failed start
    // is handled here.
    if (error != QProcess::FailedToStart) {
        return; // a crash ends in importFinished
    }
    // errorString is read before process_ is dropped below.
    mem_Messages->appendPlainText(QStringLiteral("无法运行导入程序 %1（%2）").arg(tool_, process_->errorString()));
    lbl_Status->setText(QStringLiteral("没有导入：目标文件夹未改动。"));
    prg_Import->setRange(0, 1);
    prg_Import->setValue(0);
    process_->deleteLater();
    process_ = nullptr;
    setRunning(false);
}

void ImportDataDialog::setRunning(bool running) {
    // btn_Open is not in the list: it is controlled only by the outcome.
    for (QWidget* w : std::initializer_list<QWidget*>{edt_Source, btn_SourceFolder, btn_SourceWorkbook,
                                                      edt_Target, btn_Target, cbx_Mode, btn_Start, btn_Close}) {
        w->setEnabled(!running);
    }
}

void ImportDataDialog::btn_OpenClick() {
    // Empty until a run succeeds, so the button does nothing otherwise.
    if (!importedDir_.isEmpty()) {
        openDataSet_(importedDir_);
    }
}
