// The list window's files: the list saved to and opened from a list file, and exported as
// CSV. Every file is written whole or not at all.
#include "configlist/DispositionList_Unit.h"

#include "configlist/ListCsv.h"
#include "listcore/ListFile.h"
#include "pages/ListPage.h"
#include "platform/dialogs/MessageBoxes.h"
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

QString saveFileWithDialog(QWidget* parent, const QString& caption, const QString& suggested) {
    const bool list = suggested.endsWith(QLatin1Char('.') + QString::fromLatin1(kListFileSuffix));
    return QFileDialog::getSaveFileName(parent, caption, suggested,
                                        list ? listFileFilter() : QStringLiteral("CSV (*.csv)"));
}

QString openFileWithDialog(QWidget* parent, const QString& caption) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), listFileFilter());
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

Tfrm_DispositionList::SaveFileDialog Tfrm_DispositionList::defaultSaveFileDialog() {
    return saveFileWithDialog;
}

Tfrm_DispositionList::OpenFileDialog Tfrm_DispositionList::defaultOpenFileDialog() {
    return openFileWithDialog;
}

void Tfrm_DispositionList::btn_ExportClick() {
    guarded([this] { exportList(); });
}

void Tfrm_DispositionList::exportList() {
    const QString file =
        saveFileDialog_(this, QStringLiteral("导出配置单"), QStringLiteral("配置单.csv"));
    if (!file.isEmpty()) {
        writeWhole(file, quote_ ? quoteCsv(list_) : listCsv(Items()));
    }
}

void Tfrm_DispositionList::btn_SaveClick() {
    guarded([this] { saveList(); });
}

void Tfrm_DispositionList::saveList() {
    const QString suffix = QString::fromLatin1(kListFileSuffix);
    QString file = saveFileDialog_(this, QStringLiteral("保存配置单"),
                                   QStringLiteral("配置单.") + suffix);
    if (file.isEmpty()) {
        return;
    }
    if (QFileInfo(file).suffix().isEmpty()) {
        file += QLatin1Char('.') + suffix;
    }
    writeWhole(file, writeListFile(list_));
}

void Tfrm_DispositionList::btn_OpenClick() {
    guarded([this] { openList(); });
}

void Tfrm_DispositionList::openList() {
    const QString file = openFileDialog_(this, QStringLiteral("打开配置单"));
    if (file.isEmpty()) {
        return;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("无法打开配置单文件 %1：%2")
                                     .arg(QDir::toNativeSeparators(file), in.errorString())
                                     .toStdString());
    }
    ListContents opened = readListFile(in.readAll());
    // Every item is looked up in the data before anything is shown: a list of kinds the data
    // does not have is refused whole; a product the data does not hold is kept, marked.
    QStringList unknownKinds;
    QStringList missing;
    for (ListItem& item : opened.items) {
        if (!lookup_) {
            continue;
        }
        const LookedUp found = lookup_(item);
        if (!found.kindKnown) {
            unknownKinds << item.kind;
        } else if (!found.product) {
            item.missing = true;
            missing << item.kind + QLatin1Char(' ') + item.model;
        } else {
            item.productId = found.product->productId;
            item.values = found.product->values;
        }
    }
    if (!unknownKinds.isEmpty()) {
        throw std::runtime_error(
            QStringLiteral("无法打开配置单：当前数据中没有这些种类：%1。配置单未作改动。")
                .arg(unknownKinds.join(QStringLiteral("、")))
                .toStdString());
    }
    if (!list_.items.isEmpty() &&
        !messageBoxes().askYesNo(this, QStringLiteral("询问"),
                                 QStringLiteral("打开的配置单将替换当前配置单中的 %1 项，是否继续？")
                                     .arg(list_.items.size()))) {
        return;
    }
    list_ = std::move(opened);
    showWholeList();
    if (!missing.isEmpty()) {
        messageBoxes().show(this, QStringLiteral("信息"),
                            QStringLiteral("当前数据中找不到以下产品，已保留在配置单中并标记为“%1”：\n%2")
                                .arg(QString::fromUtf8(listpage::kMissingMark).mid(1).chopped(1),
                                     missing.join(QLatin1Char('\n'))),
                            MessageBoxes::Icon::Warning);
    }
}

void Tfrm_DispositionList::setSaveFileDialog(SaveFileDialog dialog) {
    saveFileDialog_ = dialog ? std::move(dialog) : SaveFileDialog(saveFileWithDialog);
}

void Tfrm_DispositionList::setOpenFileDialog(OpenFileDialog dialog) {
    openFileDialog_ = dialog ? std::move(dialog) : OpenFileDialog(openFileWithDialog);
}

void Tfrm_DispositionList::setProductLookup(ProductLookup lookup) {
    lookup_ = std::move(lookup);
}
