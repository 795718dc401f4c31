#include "browse/FirstChoices.h"

#include "platform/db/ParamDb.h"

QStringList firstChoices(ParamDb& db, const QString& kind, const QString& column) {
    QStringList values;
    try {
        const QString quoted = ParamDb::quoteIdentifier(column);
        db.RunQuery(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1")
                        .arg(quoted, ParamDb::quoteIdentifier(kind)));
        for (; !db.Eof(); db.Next()) {
            values << db.FieldText(column);
        }
    } catch (const std::exception&) {
        // A kind whose first column cannot be grouped still gets its page, with "所有" only.
        values.clear();
    }
    return values;
}
