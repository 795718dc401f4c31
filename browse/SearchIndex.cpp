#include "browse/SearchIndex.h"

#include "platform/db/DbText.h"
#include "platform/db/GbkLike.h"
#include "platform/text/ErrorTexts.h"
#include "platform/text/GbkCodec.h"

#include <algorithm>
#include <cstring>

namespace {

// The longest `like` pattern the database takes (SQLite's default limit, which the
// program's connections keep); a longer one is the database's to refuse.
constexpr qsizetype kMaxLikePattern = 50000;

// Calls `each(position)` for the positions of one value's postings, [at, end), stopping
// at a malformed number or a position outside the kind.
template <typename Each>
void forEachPosting(const unsigned char* at, const unsigned char* end, std::uint64_t products,
                    Each&& each) {
    std::uint64_t position = 0;
    bool first = true;
    while (at < end) {
        std::uint64_t step = 0;
        int shift = 0;
        unsigned char byte = 0;
        do {
            if (at == end || shift > 56) {
                return;
            }
            byte = *at++;
            step |= std::uint64_t(byte & 0x7F) << shift;
            shift += 7;
        } while (byte & 0x80);
        position = first ? step : position + step;
        first = false;
        if (position >= products) {
            return;
        }
        each(std::uint32_t(position));
    }
}

// The longest run of whole characters of `keyword` (GBK bytes) that the `like` matches
// byte for byte: no ASCII letter (matched in either case) and no wild card. Every value
// the keyword matches holds these bytes as they are. Empty when the keyword has a wild
// card or no such character.
QByteArray literalAnchor(const QByteArray& keyword) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(keyword.constData());
    qsizetype runStart = 0;
    qsizetype bestStart = 0;
    qsizetype bestSize = 0;
    for (qsizetype at = 0; at < keyword.size();) {
        const int length = gbk::charLength(bytes + at, keyword.size() - at);
        const unsigned char c = bytes[at];
        if (length == 1 && (c == '%' || c == '_')) {
            return {};
        }
        const bool folded = length == 1 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        at += length;
        if (folded) {
            runStart = at;
        } else if (at - runStart > bestSize) {
            bestStart = runStart;
            bestSize = at - runStart;
        }
    }
    return keyword.mid(bestStart, bestSize);
}

} // namespace

std::size_t SearchIndexData::memoryBytes() const {
    std::size_t bytes = ids.capacity() * sizeof(qint64) +
                        models.capacity() * sizeof(std::uint32_t) +
                        columnValues.capacity() * sizeof(std::uint32_t) +
                        textStarts.capacity() * sizeof(std::uint64_t) +
                        postingStarts.capacity() * sizeof(std::uint64_t) + text.capacity() +
                        postings.capacity() + kinds.capacity() * sizeof(Kind);
    for (const Kind& kind : kinds) {
        bytes += std::size_t(kind.name.capacity()) * 2;
        for (const QString& column : kind.columns) {
            bytes += sizeof(QString) + std::size_t(column.capacity()) * 2;
        }
    }
    return bytes;
}

SearchIndex::SearchIndex(SearchIndexData data) : data_(std::move(data)) {
    for (qsizetype i = 0; i < qsizetype(data_.kinds.size()); ++i) {
        // The first of two entries of one name answers, as the first table of a name would.
        if (!slots_.contains(data_.kinds[i].name)) {
            slots_.insert(data_.kinds[i].name, int(i));
        }
    }
}

int SearchIndex::kindSlot(const QString& kind) const {
    return slots_.value(kind, -1);
}

std::optional<std::vector<SearchIndex::Hit>> SearchIndex::find(
    int slot, const QString& keyword, const std::function<bool()>& goOn) const {
    const QByteArray pattern = dbtext::toEngine(QLatin1Char('%') + keyword + QLatin1Char('%'),
                                                errortext::valueText());
    if (pattern.size() > kMaxLikePattern) {
        return std::nullopt;
    }
    const SearchIndexData::Kind& kind = data_.kinds[std::size_t(slot)];
    std::vector<Hit> hits;
    if (!kind.searchable || kind.products == 0) {
        return hits;
    }
    const auto* patternBytes = reinterpret_cast<const unsigned char*>(pattern.constData());
    const QByteArray anchor = literalAnchor(pattern.mid(1, pattern.size() - 2));
    // Per product: 1 + the first column found to hold the keyword, 0 while none has; made
    // with the kind's first hit (a rare word has none in most kinds).
    std::vector<std::uint32_t> firstColumn;
    std::vector<std::uint32_t> hitValue;
    std::vector<std::uint32_t> found;
    const auto matches = [&](std::uint32_t v) {
        const QByteArrayView bytes = value(v);
        return gbk::likeMatch(patternBytes, std::size_t(pattern.size()),
                              reinterpret_cast<const unsigned char*>(bytes.data()),
                              std::size_t(bytes.size()));
    };
    // The kind's columns' values lie one after the other, column by column: the candidates
    // come in column order, so a product's first column holding the keyword is found first.
    const std::uint32_t* columnStarts = data_.columnValues.data() + kind.firstColumn;
    const std::size_t columns = std::size_t(kind.columns.size());
    std::size_t c = 0;
    if (columns > 0 && (!goOn || goOn())) {
        forEachCandidate(columnStarts[0], columnStarts[columns], anchor, [&](std::uint32_t v) {
            while (v >= columnStarts[c + 1]) {
                ++c;
                if (goOn && !goOn()) {
                    return false;
                }
            }
            if (!matches(v)) {
                return true;
            }
            if (firstColumn.empty()) {
                firstColumn.assign(kind.products, 0);
                hitValue.assign(kind.products, 0);
            }
            forEachPosting(data_.postings.data() + data_.postingStarts[v],
                           data_.postings.data() + data_.postingStarts[v + 1], kind.products,
                           [&](std::uint32_t product) {
                               if (firstColumn[product] == 0) {
                                   firstColumn[product] = std::uint32_t(c + 1);
                                   hitValue[product] = v;
                                   found.push_back(product);
                               }
                           });
            return true;
        });
    }
    std::sort(found.begin(), found.end());
    hits.reserve(found.size());
    for (const std::uint32_t product : found) {
        hits.push_back(Hit{product, firstColumn[product] - 1, hitValue[product]});
    }
    return hits;
}

void SearchIndex::forEachCandidate(std::uint32_t begin, std::uint32_t end, const QByteArray& anchor,
                                   const std::function<bool(std::uint32_t)>& each) const {
    if (anchor.isEmpty()) {
        for (std::uint32_t v = begin; v < end; ++v) {
            if (!each(v)) {
                return;
            }
        }
        return;
    }
    // One byte search over the values' texts, which lie one after the other: each value
    // holding the anchor is a candidate once.
    const char* text = data_.text.data();
    const auto* starts = data_.textStarts.data();
    std::uint64_t at = starts[begin];
    const std::uint64_t stop = starts[end];
    while (at < stop) {
        const void* hit = memmem(text + at, std::size_t(stop - at), anchor.constData(),
                                 std::size_t(anchor.size()));
        if (hit == nullptr) {
            return;
        }
        const auto offset = std::uint64_t(static_cast<const char*>(hit) - text);
        // The value whose text holds the hit's first byte.
        const std::uint32_t v =
            std::uint32_t(std::upper_bound(starts + begin, starts + end + 1, offset) - starts) - 1;
        if (offset + std::uint64_t(anchor.size()) <= starts[v + 1]) {
            if (!each(v)) {
                return;
            }
            at = starts[v + 1];
        } else {
            // Across two values: the search goes on inside the next one.
            at = offset + 1;
        }
    }
}

std::shared_ptr<const std::vector<std::uint32_t>> SearchIndex::productValues(int slot,
                                                                            int column) const {
    const std::lock_guard<std::mutex> lock(madeMutex_);
    std::shared_ptr<const std::vector<std::uint32_t>>& made = made_[qMakePair(slot, column)];
    if (made) {
        return made;
    }
    const SearchIndexData::Kind& kind = data_.kinds[std::size_t(slot)];
    auto values = std::make_shared<std::vector<std::uint32_t>>(kind.products, SearchIndexData::kNoValue);
    const std::uint32_t begin = data_.columnValues[kind.firstColumn + std::size_t(column)];
    const std::uint32_t end = data_.columnValues[kind.firstColumn + std::size_t(column) + 1];
    for (std::uint32_t v = begin; v < end; ++v) {
        forEachPosting(data_.postings.data() + data_.postingStarts[v],
                       data_.postings.data() + data_.postingStarts[v + 1], kind.products,
                       [&](std::uint32_t product) { (*values)[product] = v; });
    }
    made = std::move(values);
    return made;
}

qint64 SearchIndex::id(int slot, std::uint32_t product) const {
    return data_.ids[data_.kinds[std::size_t(slot)].firstProduct + product];
}

QByteArrayView SearchIndex::model(int slot, std::uint32_t product) const {
    const std::uint32_t v = data_.models[data_.kinds[std::size_t(slot)].firstProduct + product];
    return v == SearchIndexData::kNoValue ? QByteArrayView() : value(v);
}

QByteArrayView SearchIndex::value(std::uint32_t v) const {
    const std::uint64_t start = data_.textStarts[v];
    return QByteArrayView(data_.text.data() + start, qsizetype(data_.textStarts[v + 1] - start));
}
