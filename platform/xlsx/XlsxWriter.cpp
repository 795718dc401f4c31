/*
 * Collects a workbook's cells in memory and writes them all at once through libxlsxwriter. Each
 * cell call records a Cell in Impl's current sheet and, except for merged cells, widens that
 * column to the text's display width. save() has writeTo build the whole workbook in a temporary
 * file beside the target. Any libxlsxwriter or errno failure becomes an XlsxError with a reason
 * for the user. On success the file gets the target's permissions and is renamed over it. Cells
 * written before any addSheet go to a sheet named "Sheet1".
 */
#include "platform/xlsx/XlsxWriter.h"

#include "platform/text/ErrorTexts.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// The longest text a cell holds.
constexpr int kMaxCellText = 32767;
// Column widths, in characters.
constexpr int kNarrowest = 8;
// Bounds on a column's width after padding: a column with one-character texts still gets 8, and a
// long note stops at 60.
constexpr int kWidest = 60;
constexpr int kColumnPadding = 2;

// The caption's fill colour, as 0xRRGGBB.
constexpr lxw_color_t kCaptionGrey = 0xEEEEEE;

// Why a file operation failed, from its errno, in the user's words.
QString systemReason(int error) {
    // errno values that a failed create, write or rename may set; any other value is shown by its
    // number.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘空间不足");
    case EFBIG:
        return QStringLiteral("文件超过了允许的大小");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case EROFS:
        return QStringLiteral("文件系统是只读的");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case EISDIR:
        return QStringLiteral("同名的文件夹已存在");
    default:
        return QStringLiteral("系统错误 %1").arg(error);
    }
}

// Why libxlsxwriter could not write the workbook.
QString writerReason(lxw_error error, int systemError) {
    // The saved errno is used only for the file and zip codes, with a general message when it is
    // 0. Every other code is shown with libxlsxwriter's own description of it.
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return systemError != 0 ? systemReason(systemError)
                                : QStringLiteral("写入工作簿时出错");
    default:
        return QStringLiteral("工作簿无法生成（%1）").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

// Code point ranges that are counted as East Asian wide, two columns each in displayWidth; any
// other character counts one.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// "1,299.00" for the width of a money cell.
QString numberShown(double value) {
    // Fixed to the English locale, so grouping and decimal signs give the same width on every
    // machine. 1299 gives "1,299.00", 8 characters, as the "#,##0.00" format shows it.
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

QByteArray cellText(const QString& text) {
    // Cut to the cell limit in UTF-16 units, then encoded, because libxlsxwriter takes UTF-8.
    return text.left(kMaxCellText).toUtf8();
}

} // namespace

// Cell is a tagged record: kind picks which of text, number and formula writeTo uses, and
// lastColumn matters only for Merged.
struct XlsxWriter::Impl {
    enum class Kind { Text, Number, NumberFormula, TextFormula, Merged };
    struct Cell {
        Kind kind = Kind::Text;
        int row = 0;
        int column = 0;
        Style style = Style::Plain;
        QString text = {};
        double number = 0;
        QString formula = {};
        int lastColumn = 0;
    };
    struct Sheet {
        QString name;
        QList<Cell> cells;
        // The widest display width seen in each column, by column index, iterated in column order
        // when widths are set.
        QMap<int, int> widths;
    };

    QString path;
    QList<Sheet> sheets;

    // Creates a default sheet on first use, so cells added before any addSheet still have a sheet.
    // Sheets added later come after it.
    Sheet& current() {
        if (sheets.isEmpty()) {
            sheets.append(Sheet{QStringLiteral("Sheet1"), {}, {}});
        }
        return sheets.last();
    }
    // operator[] starts a new column at width 0. A merged text spans several columns, so it is
    // kept out of any one column's width.
    void add(Cell cell, const QString& shown) {
        Sheet& sheet = current();
        if (cell.kind != Kind::Merged) {
            int& width = sheet.widths[cell.column];
            width = std::max(width, displayWidth(shown));
        }
        sheet.cells.append(std::move(cell));
    }

    // Writes the whole workbook to `file`; the libxlsxwriter error, if any.
    lxw_error writeTo(const QString& file) const;
};

namespace {

// One format for each Style other than Plain, created in the workbook being written, which owns
// them until workbook_close.
struct Formats {
    lxw_format* heading;
    lxw_format* caption;
    lxw_format* cell;
    lxw_format* money;
    lxw_format* total;

    explicit Formats(lxw_workbook* book) {
        heading = workbook_add_format(book);
        format_set_bold(heading);
        format_set_font_size(heading, 16);
        format_set_align(heading, LXW_ALIGN_CENTER);
        caption = workbook_add_format(book);
        format_set_bold(caption);
        format_set_bg_color(caption, kCaptionGrey);
        format_set_border(caption, LXW_BORDER_THIN);
        cell = workbook_add_format(book);
        format_set_border(cell, LXW_BORDER_THIN);
        format_set_text_wrap(cell);
        format_set_align(cell, LXW_ALIGN_VERTICAL_TOP);
        money = workbook_add_format(book);
        format_set_num_format(money, "#,##0.00");
        format_set_border(money, LXW_BORDER_THIN);
        format_set_align(money, LXW_ALIGN_VERTICAL_TOP);
        total = workbook_add_format(book);
        format_set_num_format(total, "#,##0.00");
        format_set_border(total, LXW_BORDER_THIN);
        format_set_bold(total);
    }
    // Plain gives no format, and libxlsxwriter then uses its default cell format.
    lxw_format* of(XlsxWriter::Style style) const {
        switch (style) {
        case XlsxWriter::Style::Heading:
            return heading;
        case XlsxWriter::Style::Caption:
            return caption;
        case XlsxWriter::Style::Cell:
            return cell;
        case XlsxWriter::Style::Money:
            return money;
        case XlsxWriter::Style::Total:
            return total;
        case XlsxWriter::Style::Plain:
            break;
        }
        return nullptr;
    }
};

} // namespace

// Builds a new workbook from the recorded sheets. The path is encoded with the local file-name
// encoding for the C library. Writing continues after a failure so that workbook_close still runs
// and frees the book. keep records only the first error, and that error takes precedence over the
// close result.
lxw_error XlsxWriter::Impl::writeTo(const QString& file) const {
    const QByteArray name = QFile::encodeName(file);
    lxw_workbook* book = workbook_new(name.constData());
    // A null book is reported as out of memory.
    if (book == nullptr) {
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    const Formats formats(book);
    lxw_error failed = LXW_NO_ERROR;
    auto keep = [&failed](lxw_error error) {
        if (failed == LXW_NO_ERROR) {
            failed = error;
        }
    };
    for (const Sheet& sheet : sheets) {
        // A sheet name libxlsxwriter refuses gives a null worksheet. Its widths and cells are then
        // skipped, and a validation error is recorded.
        lxw_worksheet* ws = workbook_add_worksheet(book, cellText(sheet.name).constData());
        if (ws == nullptr) {
            keep(LXW_ERROR_PARAMETER_VALIDATION);
            continue;
        }
        for (auto it = sheet.widths.begin(); it != sheet.widths.end(); ++it) {
            // Pads the widest text by 2, then clamps the result. A widest text of 4 gives 6,
            // raised to 8; 30 gives 32; 100 gives 60.
            const int width = std::clamp(it.value() + kColumnPadding, kNarrowest, kWidest);
            keep(worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), width,
                                      nullptr));
        }
        for (const Cell& c : sheet.cells) {
            lxw_format* format = formats.of(c.style);
            const auto row = lxw_row_t(c.row);
            const auto column = lxw_col_t(c.column);
            switch (c.kind) {
            case Kind::Text:
                keep(worksheet_write_string(ws, row, column, cellText(c.text).constData(), format));
                break;
            case Kind::Number:
                keep(worksheet_write_number(ws, row, column, c.number, format));
                break;
            case Kind::NumberFormula:
                keep(worksheet_write_formula_num(ws, row, column, c.formula.toUtf8().constData(),
                                                 format, c.number));
                break;
            case Kind::TextFormula:
                keep(worksheet_write_formula_str(ws, row, column, c.formula.toUtf8().constData(),
                                                 format, cellText(c.text).constData()));
                break;
            case Kind::Merged:
                // A single-row range from column to lastColumn, both included.
                keep(worksheet_merge_range(ws, row, column, row, lxw_col_t(c.lastColumn),
                                           cellText(c.text).constData(), format));
                break;
            }
        }
    }
    // Cleared just before closing, so the errno that save() reads afterwards comes from the close,
    // where the file and zip work happens.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    return failed != LXW_NO_ERROR ? failed : closed;
}

XlsxWriter::XlsxWriter(const QString& path) : d(std::make_unique<Impl>()) {
    d->path = path;
}

XlsxWriter::~XlsxWriter() = default;

void XlsxWriter::addSheet(const QString& name) {
    d->sheets.append(Impl::Sheet{name, {}, {}});
}

// The text itself is what widens the column.
void XlsxWriter::text(int row, int column, const QString& value, Style style) {
    d->add({.kind = Impl::Kind::Text, .row = row, .column = column, .style = style, .text = value},
           value);
}

// The width is measured on the number as the money format shows it, two decimals with grouping,
// whatever the style.
void XlsxWriter::number(int row, int column, double value, Style style) {
    d->add({.kind = Impl::Kind::Number, .row = row, .column = column, .style = style,
            .number = value},
           numberShown(value));
}

void XlsxWriter::formula(int row, int column, const QString& formula, double value, Style style) {
    d->add({.kind = Impl::Kind::NumberFormula, .row = row, .column = column, .style = style,
            .number = value, .formula = formula},
           numberShown(value));
}

// The cached value widens the column, not the formula text.
void XlsxWriter::formula(int row, int column, const QString& formula, const QString& value,
                         Style style) {
    d->add({.kind = Impl::Kind::TextFormula, .row = row, .column = column, .style = style,
            .text = value, .formula = formula},
           value);
}

// last is inclusive: first 0 and last 3 merge four cells.
void XlsxWriter::merged(int row, int first, int last, const QString& value, Style style) {
    d->add({.kind = Impl::Kind::Merged, .row = row, .column = first, .style = style,
            .text = value, .lastColumn = last},
           value);
}

// The target is not touched until the rename. On any failure, refuse throws and the QTemporaryFile
// deletes the partial file as it goes out of scope.
void XlsxWriter::save() {
    const QFileInfo target(d->path);
    auto refuse = [&](const QString& reason) {
        throw XlsxError(
            errortext::fileNotWritten(QDir::toNativeSeparators(d->path), reason).toStdString());
    };
    // Beside the file, so that the rename stays on its file system.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        // Tells a missing folder apart from a folder that exists but will not take the file.
        refuse(target.absoluteDir().exists() ? QStringLiteral("无法在其文件夹中创建文件")
                                              : systemReason(ENOENT));
    }
    const QString written = temporary.fileName();
    const lxw_error error = d->writeTo(written);
    // Read at once, before any later call can change it.
    const int systemError = errno;
    if (error != LXW_NO_ERROR) {
        refuse(writerReason(error, systemError));
    }
    // A temporary file is the owner's alone; the workbook is read as the file it replaces.
    const QFileDevice::Permissions readable =
        target.exists() ? QFile::permissions(target.absoluteFilePath())
                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(written, readable);
    // On POSIX systems, std::rename replaces an existing target in one step, so a reader sees
    // either the old workbook or the new one.
    if (std::rename(QFile::encodeName(written).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        refuse(systemReason(errno));
    }
    // Only after a successful rename is the temporary file kept; its name now belongs to the
    // target.
    temporary.setAutoRemove(false);
}

// Counts code points from toUcs4, so a character outside the BMP counts once rather than as two
// UTF-16 units. Each line is measured on its own: "型号\nAB" gives max(4, 2) = 4.
int XlsxWriter::displayWidth(const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        int width = 0;
        for (char32_t c : line.toUcs4()) {
            width += isWide(c) ? 2 : 1;
        }
        widest = std::max(widest, width);
    }
    return widest;
}
