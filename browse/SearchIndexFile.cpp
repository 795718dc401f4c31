/*
 * Saves the search index to a cache file, and loads it back only when it still matches the
 * database files and the kinds asked for. A file is a fixed Header followed by a payload.
 * transfer() lays out the payload once for both directions, so Writer and Reader stay in step.
 * Saving runs transfer twice: first with a Writer that has no device, to learn the payload's size
 * and check sum, then into a QSaveFile after the header. Loading maps the payload and reads it
 * with the bounds-checked Reader. It rejects the file on any mismatch of size, sum, identity,
 * kinds or internal consistency.
 */
#include "browse/SearchIndexFile.h"

#include "browse/ByteHash.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cstring>
#include <type_traits>

namespace {

// Marks a file as this cache; readHeader compares it byte for byte.
constexpr char kMagic[8] = {'P', 'V', 'X', 'S', 'I', 'D', 'X', '\n'};
// Raised whenever what the file holds, or what the index means, changes.
constexpr std::uint32_t kVersion = 1;

// Written and read as raw bytes, so its layout follows the machine. A file written with the other
// byte order shows byteOrder reversed and is rejected.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t byteOrder; // 0x01020304 as written
    std::uint64_t payloadSize;
    std::uint64_t checkSum;
};

// The check sum over the pieces of the payload, one piece at a time.
class CheckSum {
public:
    void add(const void* data, std::size_t size) {
        // Mixes each piece's hash into the sum by xor, an odd multiplier and a shift. The result
        // depends on the order and the boundaries of the pieces, so the writer and the reader must
        // split the payload alike, which transfer() ensures.
        sum_ = (sum_ ^ hashBytes(data, size)) * 0x9FB21C651E98DF25ull;
        sum_ ^= sum_ >> 31;
    }
    std::uint64_t value() const { return sum_; }

private:
    std::uint64_t sum_ = 0x2545F4914F6CDD1Dull;
};

// Writes the payload's pieces; with no device, only sums and counts them.
class Writer {
public:
    explicit Writer(QIODevice* device = nullptr) : device_(device) {}

    bool piece(const void* data, std::size_t size) {
        sum_.add(data, size);
        size_ += size;
        // Every piece is summed and counted even without a device. With a device, a short write
        // fails the piece; an empty piece is not written.
        return device_ == nullptr ||
               (size == 0 || device_->write(static_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    // Takes a non-const reference only so that transfer() can call Writer and Reader alike.
    bool number(std::uint64_t& n) { return piece(&n, sizeof n); }
    template <typename T>
    bool array(std::vector<T>& values) {
        std::uint64_t count = values.size();
        return number(count) && piece(values.data(), values.size() * sizeof(T));
    }
    bool bytes(QByteArray& b) {
        std::uint64_t count = std::uint64_t(b.size());
        return number(count) && piece(b.constData(), std::size_t(b.size()));
    }
    bool string(QString& s) {
        QByteArray utf8 = s.toUtf8();
        return bytes(utf8);
    }

    // The writer holds the data it writes, so every count fits.
    bool canHold(std::uint64_t /*count*/, std::size_t /*bytesEach*/) const { return true; }

    std::uint64_t size() const { return size_; }
    std::uint64_t checkSum() const { return sum_.value(); }

private:
    QIODevice* device_;
    CheckSum sum_;
    std::uint64_t size_ = 0;
};

// Reads the payload's pieces, never past its end.
class Reader {
public:
    Reader(const char* data, std::size_t size) : at_(data), end_(data + size) {}

    bool piece(void* out, std::size_t size) {
        // A piece longer than what remains fails without moving the position.
        if (std::size_t(end_ - at_) < size) {
            return false;
        }
        if (size > 0) // an empty array's storage may be no storage at all (a null pointer)
            std::memcpy(out, at_, size);
        sum_.add(at_, size);
        at_ += size;
        return true;
    }
    bool number(std::uint64_t& n) { return piece(&n, sizeof n); }
    template <typename T>
    bool array(std::vector<T>& values) {
        std::uint64_t count = 0;
        // The count is checked against the bytes left before resizing, so a damaged count cannot
        // cause a huge allocation. Comparing with remaining / sizeof(T) also keeps count *
        // sizeof(T) from overflowing.
        if (!number(count) || count > std::size_t(end_ - at_) / sizeof(T)) {
            return false;
        }
        values.resize(count);
        return piece(values.data(), count * sizeof(T));
    }
    bool bytes(QByteArray& b) {
        std::uint64_t count = 0;
        // Same bound as array(): at most the bytes left, checked before resize.
        if (!number(count) || count > std::size_t(end_ - at_)) {
            return false;
        }
        b.resize(qsizetype(count));
        return piece(b.data(), count);
    }
    bool string(QString& s) {
        QByteArray utf8;
        if (!bytes(utf8)) {
            return false;
        }
        s = QString::fromUtf8(utf8);
        return true;
    }

    // Whether `count` items of at least `bytesEach` bytes can still follow, so that a
    // damaged count never makes room for more than the file holds.
    bool canHold(std::uint64_t count, std::size_t bytesEach) const {
        return count <= std::size_t(end_ - at_) / bytesEach;
    }
    bool atEnd() const { return at_ == end_; }
    std::uint64_t checkSum() const { return sum_.value(); }

private:
    const char* at_;
    const char* end_;
    CheckSum sum_;
};

// The header of the cache file `in`, opened here and read from its start, when it is one
// of this version whose payload fills the rest of the file; the file stays open after it.
std::optional<Header> readHeader(QFile& in) {
    // The file stays positioned just after the header, where indexedDataFile goes on reading.
    Header header{};
    // payloadSize must equal the file's size minus the header, so extra or missing bytes reject
    // the file.
    if (!in.open(QIODevice::ReadOnly) ||
        in.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion ||
        header.byteOrder != 0x01020304 ||
        header.payloadSize != std::uint64_t(in.size()) - sizeof(Header)) {
        return std::nullopt;
    }
    return header;
}

// The payload, in the order of the file, for writing and for reading alike.
template <typename Archive>
bool transfer(Archive& a, SearchIndexData& d, QByteArray& identity, QStringList& kinds) {
    // The identity comes first; indexedDataFile depends on that.
    if (!a.bytes(identity)) {
        return false;
    }
    std::uint64_t count = std::uint64_t(kinds.size());
    // Each name takes at least its 8-byte length, so canHold bounds the count before the reader
    // makes that many strings.
    if (!a.number(count) || !a.canHold(count, sizeof(std::uint64_t))) {
        return false;
    }
    if constexpr (std::is_same_v<Archive, Reader>) {
        // Only the reader sizes the list; the writer keeps the names it was given.
        kinds = QStringList(qsizetype(count));
    }
    for (QString& kind : kinds) {
        if (!a.string(kind)) {
            return false;
        }
    }
    count = d.kinds.size();
    // A kind takes six numbers at least.
    if (!a.number(count) || !a.canHold(count, 6 * sizeof(std::uint64_t))) {
        return false;
    }
    // For the writer, count is the kinds' own size, so this changes nothing. For the reader, it
    // makes count empty kinds to fill.
    d.kinds.resize(count);
    for (SearchIndexData::Kind& kind : d.kinds) {
        std::uint64_t searchable = kind.searchable ? 1 : 0;
        std::uint64_t columns = std::uint64_t(kind.columns.size());
        if (!a.string(kind.name) || !a.number(searchable) || !a.number(columns) ||
            !a.canHold(columns, sizeof(std::uint64_t))) {
            return false;
        }
        // Any stored number other than 1 reads as not searchable.
        kind.searchable = searchable == 1;
        kind.columns.resize(qsizetype(columns));
        for (QString& column : kind.columns) {
            if (!a.string(column)) {
                return false;
            }
        }
        if (!a.number(kind.firstProduct) || !a.number(kind.products) ||
            !a.number(kind.firstColumn)) {
            return false;
        }
    }
    // The arrays must stay in this order for both directions; a change here also means a new
    // kVersion.
    return a.array(d.ids) && a.array(d.models) && a.array(d.columnValues) &&
           a.array(d.textStarts) && a.array(d.postingStarts) && a.array(d.text) &&
           a.array(d.postings);
}

// True when starts begins at 0, ends at end (the size of the bytes it indexes) and never goes
// down, so every range [starts[v], starts[v + 1]) lies inside those bytes.
bool ascendingFromZero(const std::vector<std::uint64_t>& starts, std::uint64_t end) {
    if (starts.empty() || starts.front() != 0 || starts.back() != end) {
        return false;
    }
    for (std::size_t i = 1; i < starts.size(); ++i) {
        if (starts[i] < starts[i - 1]) {
            return false;
        }
    }
    return true;
}

// Whether every number of the index points inside it, so that a search can trust it.
bool consistent(const SearchIndexData& d) {
    if (!ascendingFromZero(d.textStarts, d.text.size()) ||
        !ascendingFromZero(d.postingStarts, d.postings.size()) ||
        d.postingStarts.size() != d.textStarts.size() || d.ids.size() != d.models.size()) {
        return false;
    }
    // The number of values; textStarts holds one more entry than that.
    const std::uint64_t values = d.textStarts.size() - 1;
    for (const std::uint32_t model : d.models) {
        if (model != SearchIndexData::kNoValue && model >= values) {
            return false;
        }
    }
    for (const SearchIndexData::Kind& kind : d.kinds) {
        // Written as two comparisons so that firstProduct + products cannot overflow. products
        // must stay below kNoValue because product positions are 32-bit.
        if (kind.firstProduct > d.ids.size() || kind.products > d.ids.size() - kind.firstProduct ||
            kind.products >= SearchIndexData::kNoValue) {
            return false;
        }
        if (!kind.searchable) {
            // buildSearchIndex records unsearchable kinds with no products, so any products here
            // mean a damaged file.
            if (kind.products != 0) {
                return false;
            }
            continue;
        }
        const std::uint64_t columns = std::uint64_t(kind.columns.size());
        // At least two columns are needed because the model is read from the second one. The
        // kind's columns + 1 entries must lie inside columnValues.
        if (columns < 2 || kind.firstColumn > d.columnValues.size() ||
            columns + 1 > d.columnValues.size() - kind.firstColumn) {
            return false;
        }
        // Each column start must lie within the values and must not go below the one before. The
        // postings' own bytes are not checked here; forEachPosting stops at a malformed number or
        // a position outside the kind.
        for (std::uint64_t c = 0; c <= columns; ++c) {
            const std::uint32_t first = d.columnValues[kind.firstColumn + c];
            if (first > values || (c > 0 && first < d.columnValues[kind.firstColumn + c - 1])) {
                return false;
            }
        }
    }
    return true;
}

std::uint64_t changeTimeNs(const struct stat& st) {
    // Uses the modification time (st_mtim) in nanoseconds.
    return std::uint64_t(st.st_mtim.tv_sec) * 1000000000ull + std::uint64_t(st.st_mtim.tv_nsec);
}

} // namespace

// The absolute path, then for the file and its "-wal" file either a part "|size:time:inode:device"
// or "|-" when the file does not exist. Changing, replacing or creating either file changes the
// identity, and loadSearchIndex then rejects the cache.
QByteArray dataFileIdentity(const QString& databasePath) {
    const QString path = QFileInfo(databasePath).absoluteFilePath();
    QByteArray identity = path.toUtf8();
    for (const QString& file : {path, path + QStringLiteral("-wal")}) {
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
            identity += QStringLiteral("|%1:%2:%3:%4")
                            .arg(qint64(st.st_size))
                            .arg(changeTimeNs(st))
                            .arg(quint64(st.st_ino))
                            .arg(quint64(st.st_dev))
                            .toUtf8();
        } else {
            identity += "|-";
        }
    }
    return identity;
}

QString searchIndexCachePath(const QString& databasePath) {
    // The cache file is named after the hex of a hash of the database's absolute path, under the
    // user's generic cache location, so each database path has one cache file.
    const QByteArray key = QCryptographicHash::hash(
        QFileInfo(databasePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("parvex/search-%1.idx").arg(QString::fromLatin1(key.toHex())));
}

bool saveSearchIndex(const SearchIndexData& data, const QByteArray& identity,
                     const QStringList& kinds, const QString& file) {
    // The archive takes what it transfers by reference; a writer only reads it.
    auto& d = const_cast<SearchIndexData&>(data);
    // Copies, because transfer() takes these by non-const reference.
    QByteArray id = identity;
    QStringList names = kinds;
    // First pass, with no device: it only yields the payload's size and check sum for the header.
    Writer sum;
    if (!transfer(sum, d, id, names)) {
        return false;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.byteOrder = 0x01020304;
    header.payloadSize = sum.size();
    header.checkSum = sum.checkSum();

    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // or cancelled write leaves any existing cache as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    Writer writer(&out);
    if (out.write(reinterpret_cast<const char*>(&header), sizeof header) != qint64(sizeof header) ||
        !transfer(writer, d, id, names)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<SearchIndexData> loadSearchIndex(const QString& file, const QByteArray& identity,
                                               const QStringList& kinds) {
    QFile in(file);
    const std::optional<Header> read = readHeader(in);
    if (!read) {
        return std::nullopt;
    }
    const Header& header = *read;
    // Maps only the payload, which follows the header. An empty payload may give a null mapping,
    // which is accepted; the reader then has zero bytes.
    const uchar* mapped = in.map(sizeof(Header), qint64(header.payloadSize));
    if (mapped == nullptr && header.payloadSize != 0) {
        return std::nullopt;
    }
    Reader reader(reinterpret_cast<const char*>(mapped), header.payloadSize);
    SearchIndexData data;
    QByteArray storedIdentity;
    QStringList storedKinds;
    // atEnd() rejects trailing bytes. The sum is compared only after the whole read, since Reader
    // sums as it goes. A different identity or kind list means the database or the request
    // changed.
    if (!transfer(reader, data, storedIdentity, storedKinds) || !reader.atEnd() ||
        reader.checkSum() != header.checkSum || storedIdentity != identity ||
        storedKinds != kinds || !consistent(data)) {
        return std::nullopt;
    }
    return data;
}

std::optional<QString> indexedDataFile(const QString& file) {
    QFile in(file);
    const std::optional<Header> header = readHeader(in);
    if (!header) {
        return std::nullopt;
    }
    // The identity comes first: its length, then the path and a part per file ("|...").
    const QByteArray start = in.read(qint64(sizeof(std::uint64_t)));
    Reader lengthReader(start.constData(), std::size_t(start.size()));
    std::uint64_t length = 0;
    // A length past the payload marks a damaged file.
    if (!lengthReader.number(length) || length > header->payloadSize) {
        return std::nullopt;
    }
    const QByteArray identity = in.read(qint64(length));
    qsizetype end = identity.size();
    // Cuts off the last two "|" parts, searching from the right so that a "|" in the path does no
    // harm. For example, "/d/p.db|10:5:1:2|-" leaves "/d/p.db".
    for (int part = 0; part < 2 && end > 0; ++part) {
        end = identity.lastIndexOf('|', end - 1);
    }
    // A short read, or fewer than two "|" found before the start, rejects the file.
    if (qsizetype(identity.size()) != qsizetype(length) || end <= 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(identity.left(end));
}
