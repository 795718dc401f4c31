#pragma once

#include "platform/print/PageSetup.h"

#include <QList>
#include <QSizeF>
#include <QString>

// Writes `file`: a PDF of one transparent page per entry of `pageSizes` (points), each
// carrying `codes.header` at its top and `codes.footer` at its bottom, expanded for that
// page (its number and the count of pages go into `fields`). Laid over a printed document
// page by page, it gives every page its header and footer. Throws std::runtime_error when
// the file cannot be written.
void writeHeaderFooterLayer(const QString& file, const QList<QSizeF>& pageSizes,
                            const pagesetup::HeaderFooter& codes, pagesetup::PageFields fields);
