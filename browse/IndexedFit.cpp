/*
 * Filters index search hits against a product fit without the database: for each tie on a column
 * the index holds, it reads each hit's stored value id and keeps the hit only when that value
 * passes.
 */
#include "browse/IndexedFit.h"

#include "browse/ProductFit.h"
#include "platform/text/GbkCodec.h"

#include <QHash>

void keepFittingHits(const SearchIndex& index, int slot, const ProductFit& fit,
                     std::vector<SearchIndex::Hit>& hits) {
    const SearchIndexData::Kind& kind = index.data().kinds[std::size_t(slot)];
    for (const FitTie& tie : fit.ties()) {
        const int column = int(kind.columns.indexOf(tie.column));
        if (tie.listedValue.isEmpty() || column < 0) {
            continue;
        }
        const std::shared_ptr<const std::vector<std::uint32_t>> values =
            index.productValues(slot, column);
        // Verdicts are cached per value id, so a value shared by many hits is decoded and judged
        // once per tie.
        QHash<std::uint32_t, bool> verdicts;
        std::erase_if(hits, [&](const SearchIndex::Hit& hit) {
            const std::uint32_t v = (*values)[hit.product];
            if (v == SearchIndexData::kNoValue) {
                return false;
            }
            auto verdict = verdicts.constFind(v);
            if (verdict == verdicts.constEnd()) {
                const QByteArrayView bytes = index.value(v);
                verdict = verdicts.insert(v, tie.passes(gbk::decode(bytes.data(), bytes.size())));
            }
            return !verdict.value();
        });
    }
}
