#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The comparison document: the pages' head text, the table "compare_table" with its grey
// header row of `headers`, then a row per entry of `rows` (all escaped, so that a header
// or a value reads back as the text it is).
namespace comparepage {

inline constexpr char kTableId[] = "compare_table";

QString document(const QStringList& headers, const QList<QStringList>& rows = {});

} // namespace comparepage
