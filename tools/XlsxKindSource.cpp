/*
 * Presents one worksheet as a product kind: the sheet name becomes the kind, and every place text
 * cites the workbook and the sheet. read() streams the sheet's rows, encodes each cell to GBK and
 * hands the sink views of those bytes, padding each row up to the width of the first row.
 */
#include "tools/XlsxKindSource.h"

#include "platform/text/GbkCodec.h"
#include "platform/xlsx/XlsxWorkbook.h"
#include "tools/ImportProblem.h"
#include "tools/ImportTexts.h"

#include <QList>

XlsxKindSource::XlsxKindSource(std::shared_ptr<const XlsxWorkbook> workbook,
                               const QString& workbookName, int sheet)
    : workbook_(std::move(workbook)), workbookName_(workbookName), sheet_(sheet),
      kind_(workbook_->sheetNames().value(sheet)), rowEstimate_(workbook_->sheetRowCount(sheet)) {}

QString XlsxKindSource::origin() const {
    return importtext::sheetPlace(workbookName_, kind_);
}

QString XlsxKindSource::rowPlace(int number) const {
    return importtext::sheetRowPlace(workbookName_, kind_, number);
}

QString XlsxKindSource::cellPlace(int number, int column) const {
    return importtext::sheetCellPlace(workbookName_, kind_,
                                      XlsxWorkbook::columnLetters(column) + QString::number(number));
}

void XlsxKindSource::read(const RowSink& sink) {
    qsizetype width = -1;
    QList<QByteArray> bytes;
    std::vector<QByteArrayView> cells;
    try {
        workbook_->readSheet(sheet_, [&](int row, const QStringList& values) {
            bytes.clear();
            for (qsizetype c = 0; c < values.size(); ++c) {
                try {
                    bytes << gbk::encode(values[c]);
                } catch (const gbk::GbkError& e) {
                    // A cell whose text GBK cannot hold is reported at its own place.
                    throw ImportError({cellPlace(row, int(c)), QString::fromStdString(e.what())});
                }
            }
            if (width < 0) {
                // The first row, the header, fixes the width; later rows may be longer but never
                // shorter.
                width = bytes.size();
            }
            while (bytes.size() < width) {
                bytes << QByteArray();
            }
            // The views point into `bytes`, which is cleared for the next row, so the sink must
            // copy anything it keeps.
            cells.assign(bytes.cbegin(), bytes.cend());
            sink(row, cells);
        });
    } catch (const XlsxError& e) {
        throw ImportError({origin(), QString::fromStdString(e.what())});
    }
}
