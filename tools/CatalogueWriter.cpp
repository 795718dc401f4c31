#include "tools/CatalogueWriter.h"

#include "platform/text/GbkCodec.h"
#include "tools/ImportTexts.h"
#include "tools/KindColumns.h"
#include "tools/VdbWriter.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kProgressEveryMs = 1000;
constexpr qint64 kProgressCheckRows = 1024;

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
    if (!tooManyProblems()) {
        result_.problems.append({place, message});
    }
}

void CatalogueWriter::reportProgress() {
    ++rowsRead_;
    if (rowsRead_ % kProgressCheckRows != 0 || !progress_ ||
        sinceProgress_.elapsed() < kProgressEveryMs) {
        return;
    }
    sinceProgress_.restart();
    progress_(rowsRead_, std::max(rowsRead_, rowsToRead_));
}

std::optional<QStringList> CatalogueWriter::addKind(KindSource& source) {
    const int kindIndex = int(kindNames_.size());
    const QString kind = source.kind();
    kindNames_ << kind;
    const qint64 estimate = source.rowEstimate();

    PreviousIds::Kind previous = previous_ ? previous_->kind(kind) : PreviousIds::Kind();
    qint64 nextId = previous.highestId;
    std::optional<KindColumns> columns;
    int headerRow = 0;
    QHash<QByteArray, int> variantsOfModel;
    QHash<size_t, int> rowOfProduct; // a hash of all its cells
    std::vector<bool> filled;
    std::vector<QByteArrayView> values;
    qint64 products = 0;
    qint64 rows = 0;

    source.read([&](int row, const std::vector<QByteArrayView>& cells) {
        reportProgress();
        ++rows;
        if (headerRow == 0) {
            headerRow = row;
            columns = columnsOfHeader(cells, source, row, result_.problems);
            if (columns && !failed()) {
                writer_.createTable(kind, columns->names, VdbWriter::Columns::Untyped);
            }
            if (columns) {
                filled.assign(columns->names.size(), false);
                values.resize(columns->names.size());
            }
            return;
        }
        if (!columns) {
            return;
        }
        // A row of empty cells (",,," as spreadsheets write their blank rows) is no product.
        if (std::all_of(cells.cbegin(), cells.cend(), [](QByteArrayView c) { return c.isEmpty(); })) {
            return;
        }
        if (cells.size() != columns->sourceCell.size()) {
            problem(source.rowPlace(row),
                    importtext::cellCount(int(cells.size()), int(columns->sourceCell.size())));
            return;
        }
        const QByteArrayView model = cells[size_t(columns->modelCell)];
        if (model.isEmpty()) {
            problem(source.cellPlace(row, columns->modelCell), importtext::modelEmpty());
            return;
        }
        size_t rowHash = 0;
        for (const QByteArrayView& cell : cells) {
            rowHash = qHash(cell, rowHash);
        }
        const auto same = rowOfProduct.constFind(rowHash);
        if (same != rowOfProduct.cend()) {
            problem(source.rowPlace(row), importtext::productRepeated(decoded(model), same.value()));
            return;
        }
        rowOfProduct.insert(rowHash, row);
        int& variant = variantsOfModel[QByteArray(model.data(), model.size())];
        const QByteArray key = productKey(model, variant++);
        const size_t hash = qHash(model, 0);
        const auto other = kindOfModel_.constFind(hash);
        if (other == kindOfModel_.cend()) {
            kindOfModel_.insert(hash, kindIndex);
        } else if (other.value() != kindIndex) {
            addWarning(result_, {source.cellPlace(row, columns->modelCell),
                                 importtext::modelInOtherKind(decoded(model), kindNames_[other.value()])});
        }
        for (size_t c = 0; c < values.size(); ++c) {
            values[c] = cells[size_t(columns->sourceCell[c])];
            filled[c] = filled[c] || !values[c].isEmpty();
        }
        qint64 id = 0;
        const auto kept = previous.idOfProduct.find(key);
        if (kept != previous.idOfProduct.end()) {
            id = kept.value();
            previous.idOfProduct.erase(kept);
            ++result_.keptIds;
        } else {
            id = ++nextId;
            ++result_.newIds;
        }
        ++products;
        if (!failed()) {
            writer_.insertGbkRow(kind, id, values);
        }
    });
    rowsToRead_ += rows - estimate; // the estimate made way for the count
    if (headerRow == 0) {
        problem(source.origin(), importtext::emptyKind());
        return std::nullopt;
    }
    if (!columns) {
        return std::nullopt;
    }
    if (products > 0) {
        for (size_t c = 0; c < filled.size(); ++c) {
            if (!filled[c]) {
                addWarning(result_, {source.origin(), importtext::columnAlwaysEmpty(columns->shown[c])});
            }
        }
    }
    result_.removed += productsLeft(kind, previous.idOfProduct);
    result_.products += products;
    result_.columns += int(columns->names.size());
    ++result_.kinds;
    return columns->names;
}
