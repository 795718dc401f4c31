#include "tools/KindColumns.h"

#include "fieldnames/FieldNameImpl.h"
#include "platform/text/GbkCodec.h"
#include "tools/ImportTexts.h"

#include <QHash>

QString sqlFolded(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return folded;
}

std::optional<KindColumns> columnsOfHeader(const std::vector<QByteArrayView>& header,
                                           const KindSource& source, int row,
                                           QList<ImportProblem>& problems) {
    const qsizetype before = problems.size();
    const TFieldNameImpl names;
    QStringList shown;
    QStringList columns;
    QHash<QString, int> seen = {{QStringLiteral("id"), -1}};
    for (size_t i = 0; i < header.size(); ++i) {
        const int cell = int(i);
        const QString name = gbk::decode(header[i].data(), header[i].size());
        const QString column = names.ToColumnName(name);
        shown << name;
        columns << column;
        const auto fail = [&](const QString& message) {
            problems.append({source.cellPlace(row, cell), message});
        };
        if (name.isEmpty()) {
            fail(importtext::headerEmpty());
            continue;
        }
        const QString shownAgain = names.ToDisplayName(column);
        if (shownAgain != name) {
            fail(importtext::nameNotKept(name, shownAgain));
            continue;
        }
        const QString folded = sqlFolded(column);
        const auto first = seen.constFind(folded);
        if (first != seen.cend()) {
            fail(first.value() < 0 ? importtext::headerIsId(name)
                                   : importtext::headerRepeated(name, column, first.value()));
            continue;
        }
        seen.insert(folded, cell);
    }
    const int model = int(columns.indexOf(kModelColumn));
    if (model < 0) {
        problems.append({source.rowPlace(row), importtext::noModelColumn()});
    } else if (columns.size() < 2) {
        problems.append({source.rowPlace(row), importtext::noFirstColumn()});
    }
    if (problems.size() > before) {
        return std::nullopt;
    }
    int first = int(columns.indexOf(kMakerColumn));
    if (first < 0) {
        first = model == 0 ? 1 : 0;
    }
    KindColumns result;
    result.modelCell = model;
    result.sourceCell = {first, model};
    for (int i = 0; i < columns.size(); ++i) {
        if (i != first && i != model) {
            result.sourceCell.push_back(i);
        }
    }
    for (int cell : result.sourceCell) {
        result.names << columns[cell];
        result.shown << shown[cell];
    }
    return result;
}
