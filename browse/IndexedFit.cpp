#include "browse/IndexedFit.h"

#include "browse/ProductFit.h"
#include "browse/SearchIndex.h"
#include "platform/text/GbkCodec.h"

std::vector<bool> fittingProducts(const SearchIndex& index, int slot, const ProductFit& fit) {
    const SearchIndexData::Kind& kind = index.data().kinds[std::size_t(slot)];
    std::vector<bool> fits(kind.products, true);
    for (const FitTie& tie : fit.ties()) {
        const int column = int(kind.columns.indexOf(tie.column));
        if (tie.listedValue.isEmpty() || column < 0) {
            continue;
        }
        const auto [first, end] = index.columnValues(slot, column);
        for (std::uint32_t v = first; v < end; ++v) {
            const QByteArrayView bytes = index.value(v);
            if (!tie.passes(gbk::decode(bytes.data(), bytes.size()))) {
                index.forEachProduct(slot, v, [&fits](std::uint32_t product) {
                    fits[product] = false;
                });
            }
        }
    }
    return fits;
}
