/*
 * Finds the columns whose values are not the same across a group of products of one model.
 * differencesFromOthers reads the product and up to kMaxOthers others by id. It hands all their
 * value maps to differingColumns and turns each differing column into a "caption：value" line
 * carrying the first product's value.
 */
#include "browse/ProductDifferences.h"

#include "browse/KindColumns.h"
#include "browse/ListedProduct.h"

#include <exception>

QStringList differingColumns(const QList<QHash<QString, QString>>& values,
                             const QStringList& columns, const QStringList& leftOut) {
    QStringList differing;
    for (const QString& column : columns) {
        if (column == QLatin1String("id") || leftOut.contains(column)) {
            continue;
        }
        for (const QHash<QString, QString>& product : values) {
            // Each product is compared with the first, and one mismatch is enough to list the
            // column; for example, values A, A, B differ. With a single product nothing can
            // differ.
            if (product.value(column) != values.first().value(column)) {
                differing << column;
                break;
            }
        }
    }
    return differing;
}

QString differencesFromOthers(ParamDb& db, const DisplayNames& names, const QString& kind,
                              qint64 id, const QList<qint64>& others) {
    try {
        const std::optional<ListedProduct> product = listedProductById(db, kind, id);
        if (!product) {
            return {};
        }
        QList<QHash<QString, QString>> values{product->values};
        // Others that are not found are skipped, so they do not empty the whole result.
        for (const qint64 other : others.mid(0, kMaxOthers)) {
            if (const std::optional<ListedProduct> read = listedProductById(db, kind, other)) {
                values << read->values;
            }
        }
        QStringList lines;
        for (const QString& column : differingColumns(values, kindColumns(db, kind))) {
            lines << names.display(column) + QStringLiteral("：") + product->values.value(column);
        }
        return lines.join(QLatin1Char('\n'));
    } catch (const std::exception&) {
        return {};
    }
}
