#pragma once

#include <QDialog>
#include <QProcess>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "导入数据…": builds a data set from a shop's spreadsheets by running the catalogue
// import (parvex-import) as a process of its own, so that the window stays live while it
// works: the user picks the source (a folder of CSV files or an XLSX workbook) and the
// target folder, watches the import's progress and messages, and when it succeeded may
// open the new data set.
class ImportDataDialog : public QDialog {
    Q_OBJECT
public:
    // Opens a data set: by default the program starts again on it (--data) and this
    // instance ends.
    using OpenDataSet = std::function<void(const QString& dataDir)>;

    // `tool`: the import program; by default parvex-import beside the program.
    explicit ImportDataDialog(QWidget* parent = nullptr, QString tool = QString(),
                              OpenDataSet openDataSet = {});
    ~ImportDataDialog() override;

    // The program started again on `dataDir`.
    static void restartOn(const QString& dataDir);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void btn_StartClick();
    void btn_OpenClick();
    void chooseSourceFolder();
    void chooseSourceWorkbook();
    void chooseTarget();
    void readOutput(QProcess::ProcessChannel channel);
    void showLine(const QString& line);
    void importFinished(int exitCode, QProcess::ExitStatus status);
    void importFailedToStart(QProcess::ProcessError error);
    void setRunning(bool running);
    QStringList arguments() const;

    QString tool_;
    OpenDataSet openDataSet_;
    QProcess* process_ = nullptr;
    QByteArray pending_[2];
    QString importedDir_;

    QLineEdit* edt_Source = nullptr;
    QPushButton* btn_SourceFolder = nullptr;
    QPushButton* btn_SourceWorkbook = nullptr;
    QLineEdit* edt_Target = nullptr;
    QPushButton* btn_Target = nullptr;
    QComboBox* cbx_Mode = nullptr;
    QPushButton* btn_Start = nullptr;
    QProgressBar* prg_Import = nullptr;
    QLabel* lbl_Status = nullptr;
    QPlainTextEdit* mem_Messages = nullptr;
    QPushButton* btn_Open = nullptr;
    QPushButton* btn_Close = nullptr;
};
