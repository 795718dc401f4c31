/*
 * Carries out the list window's file work. Each public method first asks a dialog through a
 * replaceable function, which is Qt's file dialog unless a setter swaps it. It then either writes
 * the whole file through writeWhole or reads the file and looks its items up. Only a successful
 * save moves the remembered folder, and the list dialogs for saving, exporting and opening start
 * there. Opening reads and looks up the file before asking to replace the current items. A file
 * that cannot be opened or written is thrown as std::runtime_error, carrying the text the user
 * reads.
 */
#include "configlist/ListFiles.h"

#include "listcore/ListCsv.h"
#include "listcore/ListEdits.h"
#include "listcore/ListFile.h"
#include "listcore/ListXlsx.h"
#include "pages/ListPage.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/dialogs/UserSettings.h"
#include "platform/text/ErrorTexts.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace {

QString listFileFilter() {
    return QStringLiteral("配置单 (*.%1)").arg(QString::fromLatin1(kListFileSuffix));
}

const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
const QString kXlsxFilter = QStringLiteral("Excel/WPS 工作簿 (*.xlsx)");

// The folder the user saved a list in last (kept in the user's settings): the file dialogs
// of lists start there. Empty before the first save.
QString lastListFolder() {
    return usersettings::read(QStringLiteral("ListFiles"), QStringLiteral("folder")).toString();
}

// Stores the folder of the saved file, not the file itself, under the settings group ListFiles.
void rememberListFolder(const QString& savedFile) {
    usersettings::write(QStringLiteral("ListFiles"),
                        {{QStringLiteral("folder"), QFileInfo(savedFile).absolutePath()}});
}

// The chosen file; a name without a suffix takes the one of the chosen filter.
QString saveFileWithDialog(QWidget* parent, const QString& caption, const QString& suggested) {
    // The suggested name alone picks the filters. A list file gets only the list filter; anything
    // else gets CSV and XLSX, with CSV preselected.
    const bool list = suggested.endsWith(QLatin1Char('.') + QString::fromLatin1(kListFileSuffix));
    QString filter = list ? listFileFilter() : kCsvFilter;
    const QString folder = lastListFolder();
    // With no remembered folder the suggested name is passed bare, so the dialog starts in its own
    // default place.
    QString file = QFileDialog::getSaveFileName(
        parent, caption, folder.isEmpty() ? suggested : QDir(folder).filePath(suggested),
        list ? filter : kCsvFilter + QStringLiteral(";;") + kXlsxFilter, &filter);
    giveFocusBack(parent);
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) {
        // The suffix comes from the filter left chosen. With "CSV (*.csv)", the text after "*." is
        // "csv)" and chopping the ")" leaves "csv", so a typed name list becomes list.csv.
        file += QLatin1Char('.') + filter.section(QStringLiteral("*."), 1).chopped(1);
    }
    return file;
}

QString openFileWithDialog(QWidget* parent, const QString& caption) {
    const QString file =
        QFileDialog::getOpenFileName(parent, caption, lastListFolder(), listFileFilter());
    giveFocusBack(parent);
    return file;
}

QString openPriceListWithDialog(QWidget* parent, const QString& caption) {
    // Price lists start in the dialog's default folder rather than the remembered list folder.
    const QString file = QFileDialog::getOpenFileName(parent, caption, QString(),
                                                      QStringLiteral("价格表 (*.csv *.xlsx)"));
    giveFocusBack(parent);
    return file;
}

// Writes `bytes` to `file` whole or not at all: a failed save leaves the old file as it was.
// The buffer is flushed before the commit: a write cut short there (a full disk, a file
// size limit) is an error, which QSaveFile's commit alone lets pass with the file cut off.
void writeWhole(const QString& file, const QByteArray& bytes) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() ||
        !out.commit()) {
        throw std::runtime_error(errortext::fileNotWritten(file, out.errorString()).toStdString());
    }
}

} // namespace

ListFiles::ListFiles(QWidget* window, MessageBoxes& boxes)
    : window_(window), boxes_(boxes), saveFileDialog_(saveFileWithDialog),
      openFileDialog_(openFileWithDialog), priceListFileDialog_(openPriceListWithDialog) {}

void ListFiles::setSaveFileDialog(SaveFileDialog dialog) {
    // An empty function restores Qt's dialog instead of being stored, so the member always stays
    // callable. The other two setters work the same way.
    saveFileDialog_ = dialog ? std::move(dialog) : SaveFileDialog(saveFileWithDialog);
}

void ListFiles::setOpenFileDialog(OpenFileDialog dialog) {
    openFileDialog_ = dialog ? std::move(dialog) : OpenFileDialog(openFileWithDialog);
}

void ListFiles::setPriceListFileDialog(OpenFileDialog dialog) {
    priceListFileDialog_ = dialog ? std::move(dialog) : OpenFileDialog(openPriceListWithDialog);
}

QString ListFiles::choosePriceList() const {
    return priceListFileDialog_(window_, QStringLiteral("导入价格表"));
}

void ListFiles::setProductLookup(ProductLookup lookup) {
    lookup_ = std::move(lookup);
}

void ListFiles::exportList(const ListContents& list, bool asQuote,
                           const QStringList& warnings) const {
    const QString file =
        saveFileDialog_(window_, QStringLiteral("导出配置单"), QStringLiteral("配置单.csv"));
    // Cancelling returns with nothing written and no error.
    if (file.isEmpty()) {
        return;
    }
    // Only the suffix decides the format, without regard to case: "A.XLSX" is a workbook, while
    // any other suffix, such as .txt, gets CSV bytes.
    if (QFileInfo(file).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
        writeListXlsx(file, list, asQuote, warnings);
    } else {
        // A quote goes through quoteCsv. The plain list passes only kindsAndModels(list) to
        // listCsv, which writes the 种类,型号 rows.
        writeWhole(file, asQuote ? quoteCsv(list) : listCsv(kindsAndModels(list)));
    }
}

bool ListFiles::save(const ListContents& list) const {
    const QString suffix = QString::fromLatin1(kListFileSuffix);
    QString file = saveFileDialog_(window_, QStringLiteral("保存配置单"),
                                   QStringLiteral("配置单.") + suffix);
    if (file.isEmpty()) {
        return false;
    }
    // A dialog set through setSaveFileDialog may return a name with no suffix; Qt's own dialog
    // path has already added one.
    if (QFileInfo(file).suffix().isEmpty()) {
        file += QLatin1Char('.') + suffix;
    }
    writeWhole(file, writeListFile(list));
    // This is reached only when writeWhole did not throw, so a failed save leaves the remembered
    // folder unchanged.
    rememberListFolder(file);
    return true;
}

std::optional<ListFiles::Opened> ListFiles::open(int listedItems) const {
    const QString file = openFileDialog_(window_, QStringLiteral("打开配置单"));
    if (file.isEmpty()) {
        return std::nullopt;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("无法打开配置单文件 %1：%2")
                                     .arg(QDir::toNativeSeparators(file), in.errorString())
                                     .toStdString());
    }
    Opened opened;
    opened.list = readListFile(in.readAll());
    opened.missing = lookUpOpenedItems(opened.list.items, lookup_);
    // The file is read and looked up before the question, so an unreadable file throws without
    // asking. With no listed items there is no question, and declining gives none, just as
    // cancelling does.
    if (listedItems > 0 &&
        !boxes_.askYesNo(window_, QStringLiteral("询问"),
                         QStringLiteral("打开的配置单将替换当前配置单中的 %1 项，是否继续？")
                             .arg(listedItems))) {
        return std::nullopt;
    }
    return opened;
}

void ListFiles::tellMissing(const QStringList& missing) const {
    if (missing.isEmpty()) {
        return;
    }
    boxes_.show(window_, QStringLiteral("信息"),
                QStringLiteral("当前数据中找不到以下产品，已保留在配置单中并标记为“%1”：\n%2")
                    .arg(QString::fromUtf8(listpage::kMissingMark).mid(1).chopped(1),
                         missing.join(QLatin1Char('\n'))),
                MessageBoxes::Icon::Warning);
}
