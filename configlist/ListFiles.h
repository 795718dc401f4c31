#pragma once

#include "listcore/ListContents.h"
#include "listcore/ProductLookup.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MessageBoxes;
class QWidget;

// The list window's files: the list saved to and opened from a list file (".pvxlist"), and
// exported as CSV or XLSX. Every file is written whole or not at all. Errors are thrown with the
// text the user reads; the window tells them.
class ListFiles {
public:
    // Dialogs and questions belong to `window`; questions and notices are asked through
    // `boxes`.
    ListFiles(QWidget* window, MessageBoxes& boxes);

    // The file dialog of saving and exporting, behind a seam: returns the chosen file, or
    // "" when the user cancels. The suggested name's suffix tells what is saved: ".csv" or
    // ".pvxlist". Tests answer it; none: Qt's dialog.
    using SaveFileDialog = std::function<QString(QWidget* parent, const QString& caption,
                                                 const QString& suggestedName)>;
    void setSaveFileDialog(SaveFileDialog dialog);
    using OpenFileDialog = std::function<QString(QWidget* parent, const QString& caption)>;
    void setOpenFileDialog(OpenFileDialog dialog);
    // The file dialog of "价格表…" (CSV or XLSX files).
    void setPriceListFileDialog(OpenFileDialog dialog);
    // How the products of an opened list are looked up in the data.
    void setProductLookup(ProductLookup lookup);

    // "导出(&E)": `list` to the file the user chooses, as a quote or as the plain list: an
    // XLSX workbook when its name ends in ".xlsx" (with the compatibility `warnings` on a
    // sheet of their own), else CSV.
    void exportList(const ListContents& list, bool asQuote, const QStringList& warnings) const;
    // "保存(&S)": `list` to the list file the user chooses (".pvxlist" added to a name
    // without a suffix); false when the user cancels.
    bool save(const ListContents& list) const;

    // A list opened from a file: its items looked up in the data, and "kind model" of each
    // product the data does not hold (kept and marked).
    struct Opened {
        ListContents list;
        QStringList missing;
    };
    // "打开(&O)": the list the user chooses, looked up in the data; when `listedItems` are
    // in the list now, once the user agrees to replace them. None when the user cancels.
    std::optional<Opened> open(int listedItems) const;
    // The price list the user chooses; "" when the user cancels.
    QString choosePriceList() const;
    // Tells the user of the products an opened list holds that the data does not; nothing
    // when there are none.
    void tellMissing(const QStringList& missing) const;

private:
    QWidget* window_;
    MessageBoxes& boxes_;
    SaveFileDialog saveFileDialog_;
    OpenFileDialog openFileDialog_;
    OpenFileDialog priceListFileDialog_;
    ProductLookup lookup_;
};
