#include "browse/CascadeStep.h"

#include "browse/FilterQuery.h"
#include "browse/GroupedValues.h"
#include "browse/ProductFit.h"
#include "platform/db/ParamDb.h"

CascadeResult cascadeStep(ParamDb& db, const CascadeInput& in) {
    const int rowCount = int(in.columns.size()) - 1;
    CascadeResult result;
    result.row = in.changedRow + 1;
    if (in.changedRow < 1 || in.changedRow >= rowCount) {
        return result;
    }
    enableFitChecks(db, in.fit);
    const BoundQuery matching =
        filterQuery(in.kind, in.columns, in.page, in.changedRow, in.names, in.fit);
    const QString column = in.names.columnForCaption(in.columns, in.page.caption(result.row));
    const QString quotedColumn = ParamDb::quoteIdentifier(column);

    BoundQuery distinct = matching;
    distinct.sql.replace(0, int(qstrlen("SELECT *")),
                         QStringLiteral("SELECT ") + groupedSelection(quotedColumn, in.counted));
    distinct.sql += QStringLiteral(" GROUP BY %1").arg(quotedColumn);
    db.RunQuery(distinct.sql, distinct.params);

    if (db.RecordCount() < 2) {
        // One value or none left: the rest of the page shows the first matching product.
        result.kind = CascadeResult::Kind::Product;
        db.RunQuery(matching.sql, matching.params);
        for (int row = result.row; row <= rowCount; ++row) {
            result.values << db.FieldText(in.columns[row]);
        }
        return result;
    }
    result.kind = CascadeResult::Kind::NextChoices;
    GroupedValues groups = readGroupedValues(db, column, in.counted);
    result.values = std::move(groups.values);
    result.counts = std::move(groups.counts);
    return result;
}
