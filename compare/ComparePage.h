#pragma once

#include <QString>
#include <QStringList>

// The comparison document: the pages' head text, the table "compare_table" with its grey
// header row of `headers` (escaped, so that a header reads back as the name it is).
namespace comparepage {

inline constexpr char kTableId[] = "compare_table";

QString document(const QStringList& headers);

} // namespace comparepage
