#pragma once

#include <QString>
#include <QStringList>

// Lines of CSV text for spreadsheet programs: fields separated by ",", a field holding a
// comma, a quote or a line break in double quotes with its quotes doubled, the line ended
// by CR LF.
QString csvField(const QString& text);
QString csvLine(const QStringList& fields);
