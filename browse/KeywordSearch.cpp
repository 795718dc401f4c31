#include "browse/KeywordSearch.h"

#include "browse/KeywordQuery.h"
#include "browse/KindColumns.h"
#include "browse/SearchIndex.h"
#include "platform/db/ParamDb.h"
#include "platform/db/StatementProgress.h"
#include "platform/text/GbkCodec.h"

#include <QHash>

KeywordSearch::KeywordSearch(const QString& databasePath, DisplayNames names,
                             std::shared_ptr<const SearchIndex> index)
    : db_(std::make_unique<ParamDb>()), index_(std::move(index)), names_(std::move(names)) {
    db_->setDatabasePath(databasePath);
}

KeywordSearch::~KeywordSearch() = default;

QList<KeywordHit> KeywordSearch::searchKind(const QString& kind, const QString& keyword,
                                            const std::function<bool()>& tick) {
    if (std::optional<QList<KeywordHit>> indexed = searchIndexed(kind, keyword, tick)) {
        return *indexed;
    }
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
    const QStringList captions = hitCaptions(columns);
    const QString model = columns[1];
    const QString id = QStringLiteral("id");
    for (; !db.Eof(); db.Next()) {
        const qint64 hitColumn = db.FieldInteger(q.hitColumn);
        hits << KeywordHit{kind, db.FieldText(model), db.FieldInteger(id),
                           captions.value(hitColumn) + db.FieldText(q.hitValue)};
    }
    return hits;
}

std::optional<QList<KeywordHit>> KeywordSearch::searchIndexed(const QString& kind,
                                                              const QString& keyword,
                                                              const std::function<bool()>& tick) {
    const int slot = index_ ? index_->kindSlot(kind) : -1;
    if (slot < 0) {
        return std::nullopt;
    }
    const std::optional<std::vector<SearchIndex::Hit>> found = index_->find(slot, keyword, tick);
    if (!found) {
        return std::nullopt;
    }
    if (tick && !tick()) {
        throw DbError("interrupted");
    }
    QList<KeywordHit> hits;
    hits.reserve(qsizetype(found->size()));
    const QStringList captions = hitCaptions(index_->data().kinds[std::size_t(slot)].columns);
    // Many hits share the value that holds the keyword: each is decoded once.
    QHash<std::uint32_t, QString> values;
    for (const SearchIndex::Hit& hit : *found) {
        auto value = values.constFind(hit.value);
        if (value == values.cend()) {
            const QByteArrayView bytes = index_->value(hit.value);
            value = values.insert(hit.value, gbk::decode(bytes.data(), bytes.size()));
        }
        const QByteArrayView model = index_->model(slot, hit.product);
        hits << KeywordHit{kind, gbk::decode(model.data(), model.size()),
                           index_->id(slot, hit.product), captions.value(hit.column) + *value};
    }
    return hits;
}

QStringList KeywordSearch::hitCaptions(const QStringList& columns) const {
    QStringList captions;
    for (const QString& column : columns) {
        captions << names_.display(column) + QStringLiteral("：");
    }
    return captions;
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
