#include "tools/KindNames.h"

#include "platform/text/GbkCodec.h"
#include "tools/ImportTexts.h"
#include "tools/KindColumns.h"

#include <QHash>

namespace {

// The fault of one name by itself, or an empty text.
QString faultOf(const QString& kind) {
    if (kind.isEmpty()) {
        return importtext::kindNameEmpty();
    }
    if (kind[0] == QLatin1Char(' ') || kind[0] == QLatin1Char('\t')) {
        return importtext::kindNameStartsWithBlank();
    }
    if (kind.contains(QLatin1Char('\n')) || kind.contains(QLatin1Char('\r'))) {
        return importtext::kindNameHasLineBreak();
    }
    if (sqlFolded(kind).startsWith(QLatin1String("sqlite_"))) {
        return importtext::kindNameReserved();
    }
    try {
        gbk::encode(kind);
    } catch (const gbk::GbkError& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

} // namespace

QSet<size_t> checkKindNames(const CatalogueSource& source, QList<ImportProblem>& problems) {
    QSet<size_t> good;
    QHash<QString, size_t> seen;
    for (size_t i = 0; i < source.kinds.size(); ++i) {
        const KindSource& kind = *source.kinds[i];
        const QString fault = faultOf(kind.kind());
        if (!fault.isEmpty()) {
            problems.append({kind.origin(), fault});
            continue;
        }
        const QString folded = sqlFolded(kind.kind());
        const auto first = seen.constFind(folded);
        if (first != seen.cend()) {
            problems.append({kind.origin(),
                             importtext::kindRepeated(kind.kind(), source.kinds[first.value()]->origin())});
            continue;
        }
        seen.insert(folded, i);
        good.insert(i);
    }
    return good;
}
