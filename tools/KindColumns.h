#pragma once

#include "tools/ImportProblem.h"
#include "tools/KindSource.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

// The columns of a kind's table (after "id"), made from the header of its source.
struct KindColumns {
    // Column forms, in table order: the first filter column (品牌, or else the header's
    // first column other than 型号), 型号, then the others in the header's order.
    QStringList names;
    // Display forms, in the same order.
    QStringList shown;
    // For each table column, the header cell it comes from.
    std::vector<int> sourceCell;
    // The header cell of 型号.
    int modelCell = -1;
};

inline const QString kModelColumn = QStringLiteral("型号");
inline const QString kMakerColumn = QStringLiteral("品牌");

// Checks a header (display forms as GBK bytes, as the shop writes them) and gives the
// table's columns. Every fault goes into `problems`, with the header cell's place: an
// empty name, a name whose column form does not give it back (so neither form could be
// told from the other's round trip), two names
// with one column form (SQL names do not tell ASCII case apart; "id" is taken), no 型号
// or nothing else.
std::optional<KindColumns> columnsOfHeader(const std::vector<QByteArrayView>& header,
                                           const KindSource& source, int row,
                                           QList<ImportProblem>& problems);

// A name as the database compares names: ASCII letters in lower case.
QString sqlFolded(const QString& name);
