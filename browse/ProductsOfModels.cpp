/*
 * Finds, for a set of model names, the products holding them across several kinds. It scans each
 * kind's table in id order and compares the trimmed third column with the set.
 */
#include "browse/ProductsOfModels.h"

#include "browse/KindColumns.h"
#include "platform/db/ParamDb.h"

QHash<QString, QList<ProductOfModel>> productsOfModels(ParamDb& db, const QStringList& kinds,
                                                       const QSet<QString>& models) {
    QHash<QString, QList<ProductOfModel>> found;
    if (models.isEmpty()) {
        return found;
    }
    for (const QString& kind : kinds) {
        const QStringList columns = kindColumns(db, kind);
        // A kind with fewer than three columns has no model column and is skipped.
        if (columns.size() < 3) {
            continue;
        }
        db.RunQuery(QStringLiteral("SELECT id, CAST(%2 AS TEXT) AS model FROM %1 ORDER BY id")
                        .arg(ParamDb::quoteIdentifier(kind), ParamDb::quoteIdentifier(columns[2])));
        for (; !db.Eof(); db.Next()) {
            const QString model = db.FieldText(QStringLiteral("model"));
            const QString key = model.trimmed();
            if (models.contains(key)) {
                // The result is keyed by the trimmed model, while each entry keeps the model as
                // stored.
                found[key].append({kind, model, db.FieldInteger(QStringLiteral("id"))});
            }
        }
    }
    return found;
}
