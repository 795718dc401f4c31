/*
 * Streams each kind's rows from its KindSource through a callback: the first row becomes the
 * header and every later row is a product. Every check appends to the shared ImportResult. Once
 * any problem is present, failed() is true, and createTable and insertGbkRow are skipped while
 * rows go on being read and checked. kindOfModel_, kindNames_ and the progress counters live
 * across kinds; everything else lives in a Kind for one addKind call. Ids are reused where a
 * product key matches the previous data set, and otherwise counted upwards from that kind's
 * previous highest id.
 */
#include "tools/CatalogueWriter.h"

#include "platform/text/GbkCodec.h"
#include "tools/ImportTexts.h"
#include "tools/KindColumns.h"
#include "tools/VdbWriter.h"

#include <algorithm>

namespace {

// Checking the timer only every kProgressCheckRows rows keeps elapsed() out of the per-row path;
// the callback fires at most once a second.
constexpr int kProgressEveryMs = 1000;
constexpr qint64 kProgressCheckRows = 1024;

// Cells hold GBK bytes, so they are decoded for the text of messages.
QString decoded(QByteArrayView bytes) {
    return gbk::decode(bytes.data(), bytes.size());
}

} // namespace

CatalogueWriter::CatalogueWriter(VdbWriter& writer, PreviousIds* previous, ImportResult& result,
                                 qint64 rowsToRead, ImportProgress progress)
    : writer_(writer), previous_(previous), result_(result), rowsToRead_(rowsToRead),
      progress_(std::move(progress)) {
    sinceProgress_.start();
}

void CatalogueWriter::problem(const QString& place, const QString& message) {
    // Problems past kMostProblems are dropped here. columnsOfHeader, however, appends to
    // result_.problems directly.
    if (!tooManyProblems()) {
        result_.problems.append({place, message});
    }
}

void CatalogueWriter::reportProgress() {
    ++rowsRead_;
    // For example, row 1024 reached after 1.2 s reports, and row 2048 reached 0.3 s later does
    // not.
    if (rowsRead_ % kProgressCheckRows != 0 || !progress_ ||
        sinceProgress_.elapsed() < kProgressEveryMs) {
        return;
    }
    sinceProgress_.restart();
    // std::max keeps the total at or above the rows already read when the estimate was low.
    progress_(rowsRead_, std::max(rowsRead_, rowsToRead_));
}

std::optional<QStringList> CatalogueWriter::addKind(KindSource& source) {
    // index is the kind's position among the kinds added so far; it names the first kind in
    // cross-kind warnings.
    Kind kind(source, int(kindNames_.size()));
    kindNames_ << source.kind();
    const qint64 estimate = source.rowEstimate();
    if (previous_ != nullptr) {
        kind.previous = previous_->kind(source.kind());
        kind.lastId = kind.previous.highestId;
    }
    source.read([&](int row, const std::vector<QByteArrayView>& cells) {
        reportProgress();
        ++kind.rows;
        // headerRow 0 means no row has been seen yet, since CsvReader numbers lines from 1; the
        // first record, blank lines skipped, becomes the header.
        if (kind.headerRow == 0) {
            readHeader(kind, row, cells);
        } else if (kind.columns) {
            readProduct(kind, row, cells);
        }
    });
    // For example, an estimate of 500 with 480 rows read lowers the total by 20.
    rowsToRead_ += kind.rows - estimate; // the estimate made way for the count
    if (kind.headerRow == 0) {
        problem(source.origin(), importtext::emptyKind());
        return std::nullopt;
    }
    if (!kind.columns) {
        return std::nullopt;
    }
    finishKind(kind);
    return kind.columns->names;
}

void CatalogueWriter::readHeader(Kind& kind, int row, const std::vector<QByteArrayView>& cells) {
    kind.headerRow = row;
    // columnsOfHeader records its own faults; a refused header leaves columns empty.
    kind.columns = columnsOfHeader(cells, kind.source, row, result_.problems);
    if (!kind.columns) {
        return;
    }
    if (!failed()) {
        writer_.createTable(kind.source.kind(), kind.columns->names, VdbWriter::Columns::Untyped);
    }
    // filled and values follow the table's columns; sourceCell maps each one to its cell in the
    // row.
    kind.filled.assign(kind.columns->names.size(), false);
    kind.values.resize(kind.columns->names.size());
}

void CatalogueWriter::readProduct(Kind& kind, int row, const std::vector<QByteArrayView>& cells) {
    const KindColumns& columns = *kind.columns;
    // A row of empty cells (",,," as spreadsheets write their blank rows) is no product.
    if (std::all_of(cells.cbegin(), cells.cend(), [](QByteArrayView c) { return c.isEmpty(); })) {
        return;
    }
    // A row whose cell count differs from the header's is refused whole.
    if (cells.size() != columns.sourceCell.size()) {
        problem(kind.source.rowPlace(row), importtext::cellCount(int(cells.size()), int(columns.sourceCell.size())));
        return;
    }
    const QByteArrayView model = cells[size_t(columns.modelCell)];
    if (model.isEmpty()) {
        problem(kind.source.cellPlace(row, columns.modelCell), importtext::modelEmpty());
        return;
    }
    size_t rowHash = 0;
    // Each cell's hash seeds the next, so the same cells in another order give another hash.
    for (const QByteArrayView& cell : cells) {
        rowHash = qHash(cell, rowHash);
    }
    const auto same = kind.rowOfProduct.constFind(rowHash);
    if (same != kind.rowOfProduct.cend()) {
        problem(kind.source.rowPlace(row), importtext::productRepeated(decoded(model), same.value()));
        return;
    }
    kind.rowOfProduct.insert(rowHash, row);
    warnOfModelInOtherKind(kind, row, model);
    // values point into the reader's buffers, which stay valid only during this callback;
    // insertGbkRow uses them before it returns.
    for (size_t c = 0; c < kind.values.size(); ++c) {
        kind.values[c] = cells[size_t(columns.sourceCell[c])];
        kind.filled[c] = kind.filled[c] || !kind.values[c].isEmpty();
    }
    // An id is taken even after a fault, so keptIds and newIds count every accepted row.
    const qint64 id = idOf(kind, model);
    ++kind.products;
    if (!failed()) {
        writer_.insertGbkRow(kind.source.kind(), id, kind.values);
    }
}

qint64 CatalogueWriter::idOf(Kind& kind, QByteArrayView model) {
    // For example, model X read twice looks up productKey(X, 0) and then productKey(X, 1), so
    // same-model products match their old ids in row order.
    int& variant = kind.variantsOfModel[model.toByteArray()];
    const auto kept = kind.previous.idOfProduct.find(productKey(model, variant++));
    if (kept == kind.previous.idOfProduct.end()) {
        ++result_.newIds;
        return ++kind.lastId;
    }
    const qint64 id = kept.value();
    // Erasing makes each old id usable once; the entries left when the kind ends count as removed.
    kind.previous.idOfProduct.erase(kept);
    ++result_.keptIds;
    return id;
}

void CatalogueWriter::warnOfModelInOtherKind(const Kind& kind, int row, QByteArrayView model) {
    // Only the hash is kept, so two models with the same hash count as one.
    const size_t hash = qHash(model, 0);
    const auto other = kindOfModel_.constFind(hash);
    if (other == kindOfModel_.cend()) {
        // A kind is recorded on the model's first sighting; repeats in the same kind give no
        // warning.
        kindOfModel_.insert(hash, kind.index);
    } else if (other.value() != kind.index) {
        addWarning(result_, {kind.source.cellPlace(row, kind.columns->modelCell),
                             importtext::modelInOtherKind(decoded(model), kindNames_[other.value()])});
    }
}

void CatalogueWriter::finishKind(Kind& kind) {
    // A kind without products gets no always-empty-column warnings.
    if (kind.products > 0) {
        for (size_t c = 0; c < kind.filled.size(); ++c) {
            if (!kind.filled[c]) {
                addWarning(result_, {kind.source.origin(), importtext::columnAlwaysEmpty(kind.columns->shown[c])});
            }
        }
    }
    result_.removed += productsLeft(kind.source.kind(), kind.previous.idOfProduct);
    result_.products += kind.products;
    result_.columns += int(kind.columns->names.size());
    ++result_.kinds;
}
