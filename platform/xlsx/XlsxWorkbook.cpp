/*
 * Reads an XLSX workbook straight from its zip entries with a streaming XML reader. The
 * constructor opens the zip and maps relationship ids to entry paths from the workbook relations.
 * It then pairs each <sheet> of the workbook entry with its name and path, and loads the shared
 * strings once; these lists in Impl are what sheetRowCount and readSheet index by sheet number.
 * Every entry is read through readEntry, which turns an unreadable entry or malformed XML into an
 * XlsxError. readSheet walks rows and cells, turns each cell's type and value into text and hands
 * each row that holds text to the caller's sink.
 */
#include "platform/xlsx/XlsxWorkbook.h"

#include "platform/xlsx/CellNames.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QHash>
#include <QList>
#include <QXmlStreamReader>

namespace {

// Fixed entry paths inside the zip; sheet entries are not listed here, because they come from the
// relations' targets.
const QString kWorkbook = QStringLiteral("xl/workbook.xml");
const QString kWorkbookRelations = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kSharedStrings = QStringLiteral("xl/sharedStrings.xml");

// Compares local names only, so a prefixed attribute such as "r:id" on a <sheet> is found under
// "id". With no match the result is an empty string, and callers take that as an absent attribute.
QString attribute(const QXmlStreamReader& xml, QLatin1StringView localName) {
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() == localName) {
            return a.value().toString();
        }
    }
    return QString();
}

// The text of a string item (<si> or <is>) the reader stands on: its <t> parts joined,
// without the phonetic runs (<rPh>).
QString readStringItem(QXmlStreamReader& xml) {
    // The element's own name is kept so the loop stops at its matching end tag, whether it is <si>
    // or <is>.
    const QString end = xml.name().toString();
    QString text;
    // Depth of open <rPh> elements: any <t> met while this is above 0 is phonetic text and is
    // skipped.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh")) {
                ++phonetic;
            } else if (xml.name() == QLatin1String("t") && phonetic == 0) {
                // Reads the text up to </t>, so the runs of a rich-text item join into one string
                // in document order.
                text += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh")) {
                --phonetic;
            } else if (xml.name() == end) {
                break;
            }
        }
    }
    return text;
}

// A number as the file writes it, unless it carries more digits than a double holds
// (as "0.10000000000000001" for 0.1): then its 15 significant digits.
QString numberText(const QString& written) {
    // Counts every digit, including leading zeros and an exponent's digits: "0.000123" counts 7.
    int digits = 0;
    for (QChar c : written) {
        digits += c.isDigit() ? 1 : 0;
    }
    if (digits <= 15 && !written.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
        return written;
    }
    bool ok = false;
    const double value = written.toDouble(&ok);
    // Text that does not parse as a number is kept as written.
    return ok ? QString::number(value, 'g', 15) : written;
}

} // namespace

// Filled once by the constructor. sheetNames and sheetEntries run in parallel, so index i gives
// sheet i's name and zip entry. zip is mutable because const reads still change its current file.
struct XlsxWorkbook::Impl {
    QString path;
    mutable QuaZip zip;
    QStringList sheetNames;
    QStringList sheetEntries;
    QStringList sharedStrings;

    explicit Impl(const QString& p) : path(p), zip(p) {}

    // Runs `parse` over the XML of the zip entry `name`; false when the entry is missing.
    bool readEntry(const QString& name, const std::function<void(QXmlStreamReader&)>& parse) const {
        // A missing entry returns false without calling parse, so each caller decides whether the
        // absence is an error. A workbook without sharedStrings.xml just has no shared strings.
        if (!zip.setCurrentFile(name)) {
            return false;
        }
        // Reads whatever entry setCurrentFile just selected, so these two steps must stay in this
        // order.
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) {
            throw XlsxError(QStringLiteral("工作簿中的 %1 无法读取").arg(name).toStdString());
        }
        QXmlStreamReader xml(&file);
        parse(xml);
        // Checked once, after parse, so an error from any part of the parse is reported with the
        // line where the reader stopped. A parse that returns early without an error passes.
        if (xml.hasError()) {
            throw XlsxError(QStringLiteral("工作簿中的 %1 不是完好的 XML（第 %2 行：%3）")
                                .arg(name)
                                .arg(xml.lineNumber())
                                .arg(xml.errorString())
                                .toStdString());
        }
        return true;
    }
};

// The order matters. The relations are read first, because the workbook's <sheet> elements refer
// to them by id, and the shared strings must be loaded before any sheet is read.
XlsxWorkbook::XlsxWorkbook(const QString& path) : d(std::make_unique<Impl>(path)) {
    if (!d->zip.open(QuaZip::mdUnzip)) {
        throw XlsxError(QStringLiteral("不是 XLSX 工作簿（无法作为 zip 文件打开）").toStdString());
    }
    QHash<QString, QString> targets;
    // A missing relations entry is not an error here; targets then stays empty.
    d->readEntry(kWorkbookRelations, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
                targets.insert(attribute(xml, QLatin1String("Id")),
                               attribute(xml, QLatin1String("Target")));
            }
        }
    });
    const bool found = d->readEntry(kWorkbook, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                QString target = targets.value(attribute(xml, QLatin1String("id")));
                // A target is relative to "xl/" unless it starts with '/', which means it starts
                // from the zip's root. "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
                // and "/xl/worksheets/sheet1.xml" only loses its slash.
                target = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                              : QStringLiteral("xl/") + target;
                d->sheetNames << attribute(xml, QLatin1String("name"));
                d->sheetEntries << target;
            }
        }
    });
    // Of the fixed entries, only the workbook entry is required, since without it there is no
    // sheet list.
    if (!found) {
        throw XlsxError(QStringLiteral("不是 XLSX 工作簿（缺少 %1）").arg(kWorkbook).toStdString());
    }
    // Kept in document order, so a cell's shared-string index is its position in this list.
    d->readEntry(kSharedStrings, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                d->sharedStrings << readStringItem(xml);
            }
        }
    });
}

XlsxWorkbook::~XlsxWorkbook() = default;

QStringList XlsxWorkbook::sheetNames() const {
    return d->sheetNames;
}

// Reads the leading letters as a base-26 number with digits 1 to 26, ignoring case. "AB12" gives
// 1*26+2 = 28, and 28 - 1 = 27. Reading stops at the first digit or non-letter; a reference with
// no leading letter, empty included, gives -1.
int XlsxWorkbook::columnOfReference(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    // The ASCII check stops letters outside A to Z, such as full-width or accented ones, from
    // being counted as column letters.
    for (; i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 0x80; ++i) {
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    }
    return i == 0 ? -1 : column - 1;
}

QString XlsxWorkbook::columnLetters(int column) {
    return xlsxnames::columnLetters(column);
}

// Reads only as far as needed: it stops at <dimension>, or at the start of <sheetData> when that
// comes first, so the cells are not read through. For ref "A1:D40" the last part "D40" drops its
// letters and gives 40. A single-cell ref "A1" is its own last part and gives 1. A missing
// dimension, or an empty ref, leaves 0.
int XlsxWorkbook::sheetRowCount(int sheet) const {
    int rows = 0;
    d->readEntry(d->sheetEntries.value(sheet), [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("dimension")) {
                const QString ref = attribute(xml, QLatin1String("ref"));
                const QString last = ref.section(QLatin1Char(':'), -1);
                qsizetype letters = 0;
                while (letters < last.size() && last[letters].isLetter()) {
                    ++letters;
                }
                rows = last.mid(letters).toInt();
                return;
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("sheetData")) {
                return;
            }
        }
    });
    return rows;
}

// Reads the sheet in one pass. Each row's texts are built in a list indexed by column and passed
// to sink at </row>.
void XlsxWorkbook::readSheet(int sheet, const RowSink& sink) const {
    const bool found = d->readEntry(d->sheetEntries.value(sheet), [&](QXmlStreamReader& xml) {
        QStringList cells;
        int rowNumber = 0;
        int nextColumn = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
                const QString r = attribute(xml, QLatin1String("r"));
                // A row without r counts on from the previous row number, so a first such row is
                // 1.
                rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt();
                cells.clear();
                nextColumn = 0;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
                // A row whose cells all gave empty text is not passed on.
                if (!cells.isEmpty()) {
                    sink(rowNumber, cells);
                }
            } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
                // A cell's r sets its column. Without r, the cell follows the previous cell of the
                // row, or takes column 0 if it is the row's first.
                const int referenced = columnOfReference(attribute(xml, QLatin1String("r")));
                const int column = referenced >= 0 ? referenced : nextColumn;
                nextColumn = column + 1;
                const QString type = attribute(xml, QLatin1String("t"));
                QString value;
                QString inlineText;
                // Reads to </c>, keeping the last <v> and any inline string. A formula's <f> is
                // passed over, so only the value saved with the file is used.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                    } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                        inlineText = readStringItem(xml);
                    } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                        break;
                    }
                }
                QString text;
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int index = value.toInt(&ok);
                    // The index must be a position in sharedStrings. If it is not, the error names
                    // the cell as a spreadsheet would, for example "B3", since rowNumber already
                    // counts from 1.
                    if (!ok || index < 0 || index >= d->sharedStrings.size()) {
                        throw XlsxError(QStringLiteral("单元格 %1%2 引用了不存在的共享字符串")
                                            .arg(columnLetters(column))
                                            .arg(rowNumber)
                                            .toStdString());
                    }
                    text = d->sharedStrings[index];
                } else if (type == QLatin1String("inlineStr")) {
                    text = inlineText;
                } else if (type == QLatin1String("b")) {
                    // Booleans are stored as 1 or 0, and any value other than "1" reads as FALSE.
                    text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                    text = value;
                } else {
                    // A cell with no t, with "n", or with any other type goes through numberText,
                    // so a date comes out as its serial number.
                    text = numberText(value);
                }
                // A column below the list's size has already been filled, so that cell is dropped.
                // Empty texts are not stored, so the list ends at the last cell that has text.
                if (text.isEmpty() || column < cells.size()) {
                    continue; // nothing, or a cell out of order
                }
                // Fills skipped columns with empty strings: a row whose first cell is in column 2
                // ("C") becomes ["", "", text].
                while (cells.size() < column) {
                    cells << QString();
                }
                cells << text;
            }
        }
    });
    // Unlike the shared strings, a missing sheet entry is an error, and it is reported by the
    // sheet's name.
    if (!found) {
        throw XlsxError(QStringLiteral("工作簿中缺少工作表“%1”的数据").arg(d->sheetNames.value(sheet)).toStdString());
    }
}
