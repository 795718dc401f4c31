#pragma once

#include <QString>
#include <QStringList>

// The text of each page of a PDF file, read back with pdftotext (UTF-8, layout kept);
// empty when the file cannot be read.
QStringList pdfPageTexts(const QString& file);
