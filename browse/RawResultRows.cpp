#include "browse/RawResultRows.h"

#include "platform/text/GbkCodec.h"
#include "platform/db/ParamDb.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

// A cell is its length in bytes, seven bits a byte from the lowest, the high bit set on
// every byte but the last, followed by its bytes. A row's cells stand together in one
// block.

namespace {

// Rows are kept in blocks: a small first one, for the many results of a few rows, then
// blocks of two megabytes, aligned so that the system may back each with one huge page
// where it gives them on request. Such a block costs one page fault instead of 512, and
// on some virtual machines a fault costs more than reading a row.
constexpr std::size_t kFirstBlockBytes = std::size_t(64) << 10;
constexpr std::size_t kBlockBytes = std::size_t(2) << 20;

} // namespace

struct RawResultRows::Block {
    explicit Block(std::size_t bytes) : size(bytes) {
        if (size < kBlockBytes) {
            data = static_cast<char*>(std::malloc(size));
        } else {
            data = static_cast<char*>(std::aligned_alloc(kBlockBytes, size));
#ifdef MADV_HUGEPAGE
            if (data != nullptr) {
                madvise(data, size, MADV_HUGEPAGE);
            }
#endif
        }
        if (data == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~Block() {
        std::free(data);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    char* data = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
};

RawResultRows::RawResultRows(int columnCount) : columns_(columnCount) {}

RawResultRows::~RawResultRows() = default;

namespace {

int lengthBytes(qsizetype length) {
    int bytes = 1;
    for (auto rest = quint64(length); rest >= 0x80; rest >>= 7) {
        ++bytes;
    }
    return bytes;
}

char* writeLength(char* at, qsizetype length) {
    auto rest = quint64(length);
    for (; rest >= 0x80; rest >>= 7) {
        *at++ = char(0x80 | (rest & 0x7F));
    }
    *at++ = char(rest);
    return at;
}

} // namespace

char* RawResultRows::room(std::size_t bytes) {
    if (blocks_.empty() || blocks_.back()->size - blocks_.back()->used < bytes) {
        // A row longer than a block gets a block of its own length.
        const std::size_t wanted =
            std::max(blocks_.empty() ? kFirstBlockBytes : kBlockBytes, bytes);
        const std::size_t unit = wanted < kBlockBytes ? kFirstBlockBytes : kBlockBytes;
        blocks_.push_back(std::make_unique<Block>((wanted + unit - 1) / unit * unit));
    }
    Block& block = *blocks_.back();
    rows_.push_back({quint32(blocks_.size() - 1), quint32(block.used)});
    char* at = block.data + block.used;
    block.used += bytes;
    return at;
}

void RawResultRows::readFrom(ParamDb& query, const QList<int>& indexes, int limit) {
    if (indexes.size() != columns_) {
        throw std::logic_error("RawResultRows: one column index per column is needed");
    }
    QList<QByteArrayView> cells(columns_);
    for (; rowCount() < limit && !query.Eof(); query.Next()) {
        std::size_t bytes = 0;
        for (int c = 0; c < columns_; ++c) {
            const QByteArrayView cell = query.FieldBytes(indexes[c]);
            cells[c] = cell;
            bytes += std::size_t(lengthBytes(cell.size())) + std::size_t(cell.size());
        }
        char* at = room(bytes);
        for (const QByteArrayView cell : cells) {
            at = writeLength(at, cell.size());
            // A NULL cell has no bytes and no address to copy from.
            if (!cell.isEmpty()) {
                std::memcpy(at, cell.data(), std::size_t(cell.size()));
                at += cell.size();
            }
        }
    }
}

QStringList RawResultRows::decodedRow(int row) const {
    QStringList cells;
    if (row < 0 || row >= rowCount()) {
        return cells;
    }
    cells.reserve(columns_);
    const Spot spot = rows_[std::size_t(row)];
    const char* at = blocks_[spot.block]->data + spot.offset;
    for (int c = 0; c < columns_; ++c) {
        qsizetype length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at++);
            length |= qsizetype(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        cells << gbk::decode(at, length);
        at += length;
    }
    return cells;
}
