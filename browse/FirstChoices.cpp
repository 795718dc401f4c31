/*
 * Fetches the distinct values of a kind's first filter column with a GROUP BY statement,
 * optionally restricted to fitting products and counted; the short form is the unrestricted,
 * uncounted case.
 */
#include "browse/FirstChoices.h"

#include "browse/ProductFit.h"
#include "platform/db/ParamDb.h"

QStringList firstChoices(ParamDb& db, const QString& kind, const QString& column) {
    return firstChoices(db, kind, column, {}, false).values;
}

GroupedValues firstChoices(ParamDb& db, const QString& kind, const QString& column,
                           const BoundQuery& fit, bool counted) {
    try {
        // Set up on the connection before the statement that carries the fit condition runs.
        enableFitChecks(db, fit);
        const QString quoted = ParamDb::quoteIdentifier(column);
        const QString where =
            fit.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + fit.sql;
        db.RunQuery(QStringLiteral("SELECT %1 FROM %2%3 GROUP BY %4")
                        .arg(groupedSelection(quoted, counted), ParamDb::quoteIdentifier(kind),
                             where, quoted),
                    fit.params);
        return readGroupedValues(db, column, counted);
    } catch (const std::exception&) {
        // A kind whose first column cannot be grouped still gets its page, with "所有" only.
        return {};
    }
}
