#pragma once

#include "tools/KindSource.h"

#include <memory>

class XlsxWorkbook;

// A sheet of a workbook as a product kind: the sheet's name is the kind. A row's cells
// after its last value are empty, as a spreadsheet leaves them out; so a row shorter
// than the header is filled up with empty cells, and only a value right of the header's
// last column makes a row longer than the header.
class XlsxKindSource final : public KindSource {
public:
    XlsxKindSource(std::shared_ptr<const XlsxWorkbook> workbook, const QString& workbookName,
                   int sheet);

    QString kind() const override { return kind_; }
    QString origin() const override;
    QString rowPlace(int number) const override;
    QString cellPlace(int number, int column) const override;
    qint64 rowEstimate() const override { return rowEstimate_; }
    void read(const RowSink& sink) override;

private:
    std::shared_ptr<const XlsxWorkbook> workbook_;
    QString workbookName_;
    int sheet_;
    QString kind_;
    qint64 rowEstimate_;
};
