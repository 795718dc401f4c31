#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

// PDF files read and combined through qpdf. Every function throws std::runtime_error with
// qpdf's message when a file cannot be read or written.
namespace pdfpages {

// The size of each page of `file` in points (1/72 inch), in page order.
QList<QSizeF> pageSizes(const QString& file);

// Writes `output`: the pages of `base`, each with the page of the same number of `layer`
// drawn over it. Pages of `base` beyond the layer's stay as they are.
void overlay(const QString& base, const QString& layer, const QString& output);

} // namespace pdfpages
