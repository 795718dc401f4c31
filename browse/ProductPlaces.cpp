/*
 * Collects the row ids of a filtered result once, then reads full rows of a page by those ids.
 * find() runs the filter query for the row id alone, through selecting(), and gives nothing when
 * the kind's rows cannot be addressed by row id. read() clips a page window onto the stored ids
 * and fetches those rows with an IN list. It then puts each row at its id's position, so the page
 * keeps the query's order.
 */
#include "browse/ProductPlaces.h"

#include "platform/db/ParamDb.h"
#include "platform/text/GbkCodec.h"

#include <QHash>

#include <algorithm>

namespace {

// The engine's names of the row id; a column of the same name hides it.
QString placeName(const QStringList& columns) {
    // The first of the three aliases that no real column takes is used; for example, a table with
    // a column named rowid is read by _rowid_.
    for (const QString& name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"),
                               QStringLiteral("oid")}) {
        if (!columns.contains(name, Qt::CaseInsensitive)) {
            return name;
        }
    }
    return {};
}

} // namespace

ProductPlaces::ProductPlaces(QString kind, QStringList columns, QString place)
    : kind_(std::move(kind)), columns_(std::move(columns)), place_(std::move(place)) {}

std::optional<ProductPlaces> ProductPlaces::find(ParamDb& db, const QString& kind,
                                                 const QStringList& columns,
                                                 const BoundQuery& query) {
    const QString place = placeName(columns);
    if (place.isEmpty()) {
        return std::nullopt;
    }
    ProductPlaces found(kind, columns, place);
    bool placed = true;
    try {
        // Column 0 of each row of the statement from selecting(query, place) is taken as the
        // product's place.
        db.ForEachRow(selecting(query, place).sql, query.params, [&](const RowCells& row) {
            const std::optional<qint64> id = row.integer(0);
            // A view's rows have no id (NULL).
            placed = id.has_value();
            if (placed) {
                found.places_.push_back(*id);
            }
            // `placed` turns false at the first row without an id, and find then gives nothing.
            return placed;
        });
    } catch (const DbError&) {
        // A table without row ids has no such column; any other fault of the statement
        // shows again when its products are read whole.
        return std::nullopt;
    }
    if (!placed) {
        return std::nullopt;
    }
    return found;
}

QList<QStringList> ProductPlaces::read(ParamDb& db, int first, int count) const {
    const int from = std::max(0, first);
    // The window is clipped to the ids held. For example, with 10 ids, first 8 and count 5 give
    // positions 8 and 9, and a negative count reads none.
    const int to = std::min(this->count(), first + std::max(0, count));
    QList<QStringList> products(std::max(0, to - from));
    if (products.isEmpty()) {
        return products;
    }
    QString marks;
    QStringList params;
    QHash<qint64, int> positions;
    for (int i = from; i < to; ++i) {
        const qint64 place = places_[std::size_t(i)];
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << QString::number(place);
        // Each id maps to its slot in the window, so rows coming back in any order land in the
        // query's order.
        positions.insert(place, i - from);
    }
    // The place name goes into the SQL unquoted; place_ is only ever one of placeName's three
    // fixed aliases.
    const QString sql = QStringLiteral("SELECT %1,* FROM %2 WHERE %1 IN (%3)")
                            .arg(place_, ParamDb::quoteIdentifier(kind_), marks);
    db.ForEachRow(sql, params, [&](const RowCells& row) {
        const std::optional<qint64> place = row.integer(0);
        const auto at = place ? positions.constFind(*place) : positions.constEnd();
        // Rows whose id was not asked for are ignored.
        if (at == positions.constEnd()) {
            return true;
        }
        QStringList& cells = products[at.value()];
        const int columns = row.columnCount();
        cells.reserve(columns - 1);
        // Column 0 is the id selected again, so the cells start at column 1, giving every stored
        // column with "id" first.
        for (int c = 1; c < columns; ++c) {
            const QByteArrayView bytes = row.bytes(c);
            cells << gbk::decode(bytes.data(), bytes.size());
        }
        return true;
    });
    return products;
}
