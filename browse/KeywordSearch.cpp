#include "browse/KeywordSearch.h"

#include "browse/KeywordQuery.h"
#include "browse/KindColumns.h"
#include "platform/db/ParamDb.h"
#include "platform/db/StatementProgress.h"

KeywordSearch::KeywordSearch(const QString& databasePath, DisplayNames names)
    : db_(std::make_unique<ParamDb>()), names_(std::move(names)) {
    db_->setDatabasePath(databasePath);
}

KeywordSearch::~KeywordSearch() = default;

QList<KeywordHit> KeywordSearch::searchKind(const QString& kind, const QString& keyword,
                                            const std::function<bool()>& tick) {
    QList<KeywordHit> hits;
    QStringList columns = kindColumns(*db_, kind);
    // "id", the first filter column and the model at least; else there is nothing to
    // label a hit with.
    if (columns.size() < 3) {
        return hits;
    }
    columns.removeFirst();
    const KeywordQuery q = keywordQuery(kind, columns, keyword);
    std::unique_ptr<StatementProgress> progress;
    if (tick) {
        progress = std::make_unique<StatementProgress>(*db_, tick);
    }
    ParamDb& db = *db_;
    db.RunQuery(q.sql, q.params);
    if (db.Eof()) {
        return hits;
    }
    // "Caption：" of each column, for the text that says why a product was found.
    QStringList hitCaptions;
    for (const QString& column : columns) {
        hitCaptions << names_.display(column) + QStringLiteral("：");
    }
    const QString model = columns[1];
    const QString id = QStringLiteral("id");
    for (; !db.Eof(); db.Next()) {
        const qint64 hitColumn = db.FieldInteger(q.hitColumn);
        hits << KeywordHit{kind, db.FieldText(model), db.FieldInteger(id),
                           hitCaptions.value(hitColumn) + db.FieldText(q.hitValue)};
    }
    return hits;
}

KeywordSearch::Outcome KeywordSearch::run(const QString& keyword, const QStringList& kinds,
                                          const std::function<void(int)>& kindDone,
                                          const std::atomic<bool>& stop) {
    Outcome out;
    const auto goOn = [&stop] { return !stop.load(); };
    try {
        for (qsizetype i = 0; i < kinds.size() && goOn(); ++i) {
            out.hits << searchKind(kinds[i], keyword, goOn);
            if (kindDone) {
                kindDone(int(i + 1));
            }
        }
    } catch (const std::exception& e) {
        // A stop ends the statement that runs with an error of its own: not a failure.
        if (!stop.load()) {
            out.failure = QString::fromUtf8(e.what());
        }
    }
    out.stopped = stop.load();
    return out;
}
