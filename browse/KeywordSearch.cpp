/*
 * Runs a keyword search over one product kind, preferring the in-memory index and otherwise a LIKE
 * statement on its own database connection, then narrows the hits to products that fit the kind's
 * configuration. Index hits stay undecoded in IndexedHits until asked for; database hits are built
 * at once and wrapped as listed hits. Both paths label a hit with the caption of its first
 * matching column followed by "：".
 */
#include "browse/KeywordSearch.h"

#include "browse/IndexedFit.h"
#include "browse/KeywordQuery.h"
#include "browse/KindColumns.h"
#include "browse/SearchIndex.h"
#include "platform/db/ParamDb.h"
#include "platform/db/StatementProgress.h"
#include "platform/text/GbkCodec.h"

#include <QSet>

namespace {

// Hits found through the index: each hit's texts are decoded when it is asked for.
class IndexedHits : public KindHits {
public:
    // Holds the index by shared pointer so the texts can still be decoded after the search
    // returns.
    IndexedHits(std::shared_ptr<const SearchIndex> index, int slot, QString kind,
                std::vector<SearchIndex::Hit> hits, QStringList captions)
        : index_(std::move(index)), slot_(slot), kind_(std::move(kind)), hits_(std::move(hits)),
          captions_(std::move(captions)) {}

    const QString& kind() const override { return kind_; }
    qsizetype size() const override { return qsizetype(hits_.size()); }
    qint64 id(qsizetype i) const override {
        return index_->id(slot_, hits_[std::size_t(i)].product);
    }
    // Decodes the GBK model and hit value bytes only now; hit.column indexes the kind's column
    // captions, and a column past them gives an empty caption.
    KeywordHit at(qsizetype i) const override {
        const SearchIndex::Hit& hit = hits_[std::size_t(i)];
        const QByteArrayView model = index_->model(slot_, hit.product);
        const QByteArrayView value = index_->value(hit.value);
        return KeywordHit{kind_, gbk::decode(model.data(), model.size()), id(i),
                          captions_.value(qsizetype(hit.column)) +
                              gbk::decode(value.data(), value.size())};
    }

private:
    std::shared_ptr<const SearchIndex> index_;
    int slot_;
    QString kind_;
    std::vector<SearchIndex::Hit> hits_;
    QStringList captions_;
};

} // namespace

KeywordSearch::KeywordSearch(const QString& databasePath, DisplayNames names,
                             std::shared_ptr<const SearchIndex> index)
    : db_(std::make_unique<ParamDb>()), index_(std::move(index)), names_(std::move(names)) {
    db_->setDatabasePath(databasePath);
}

KeywordSearch::~KeywordSearch() = default;

QList<KeywordHit> KeywordSearch::searchKind(const QString& kind, const QString& keyword,
                                            const std::function<bool()>& tick) {
    return findInKind(kind, keyword, tick)->all();
}

std::shared_ptr<const KindHits> KeywordSearch::findInKind(const QString& kind,
                                                          const QString& keyword,
                                                          const std::function<bool()>& tick) {
    // A null result means the index lacks the kind or cannot answer the keyword; the database path
    // then runs, and fitting is applied there instead.
    if (std::shared_ptr<const KindHits> indexed = searchIndexed(kind, keyword, tick)) {
        return indexed;
    }
    return listedHits(kind, fittingHits(kind, searchDatabase(kind, keyword, tick)));
}

QList<KeywordHit> KeywordSearch::fittingHits(const QString& kind, QList<KeywordHit> hits) {
    // An empty condition, or no hits, skips the statement and keeps the hits as they are.
    const BoundQuery condition = fits_.value(kind).condition();
    if (condition.sql.isEmpty() || hits.isEmpty()) {
        return hits;
    }
    enableFitChecks(*db_, condition);
    db_->RunQuery(QStringLiteral("SELECT id FROM %1 WHERE %2")
                      .arg(ParamDb::quoteIdentifier(kind), condition.sql),
                  condition.params);
    QSet<qint64> fitting;
    for (; !db_->Eof(); db_->Next()) {
        fitting.insert(db_->FieldInteger(QStringLiteral("id")));
    }
    // Hits are matched by id against the set of fitting ids, keeping their order.
    hits.removeIf([&](const KeywordHit& hit) { return !fitting.contains(hit.id); });
    return hits;
}

QList<KeywordHit> KeywordSearch::searchDatabase(const QString& kind, const QString& keyword,
                                                const std::function<bool()>& tick) {
    QList<KeywordHit> hits;
    QStringList columns = kindColumns(*db_, kind);
    // "id", the first filter column and the model at least; else there is nothing to
    // label a hit with.
    if (columns.size() < 3) {
        return hits;
    }
    // Dropping "id" makes columns[1] the model and lines up the positions in hitColumn with
    // captions.
    columns.removeFirst();
    const KeywordQuery q = keywordQuery(kind, columns, keyword);
    std::unique_ptr<StatementProgress> progress;
    // Attached before the statement runs and held until this method returns; without tick none is
    // made.
    if (tick) {
        progress = std::make_unique<StatementProgress>(*db_, tick);
    }
    ParamDb& db = *db_;
    db.RunQuery(q.sql, q.params);
    // An empty result returns before any captions are built.
    if (db.Eof()) {
        return hits;
    }
    // "Caption：" of each column, for the text that says why a product was found.
    const QStringList captions = hitCaptions(columns);
    const QString model = columns[1];
    const QString id = QStringLiteral("id");
    for (; !db.Eof(); db.Next()) {
        const qint64 hitColumn = db.FieldInteger(q.hitColumn);
        // hitColumn is a position among the columns without id, so it indexes captions directly.
        hits << KeywordHit{kind, db.FieldText(model), db.FieldInteger(id),
                           captions.value(hitColumn) + db.FieldText(q.hitValue)};
    }
    return hits;
}

std::shared_ptr<const KindHits> KeywordSearch::searchIndexed(const QString& kind,
                                                             const QString& keyword,
                                                             const std::function<bool()>& tick) {
    const int slot = index_ ? index_->kindSlot(kind) : -1;
    if (slot < 0) {
        return nullptr;
    }
    // find gives none when the index cannot answer the keyword, which falls back to the database.
    std::optional<std::vector<SearchIndex::Hit>> found = index_->find(slot, keyword, tick);
    if (!found) {
        return nullptr;
    }
    // Checked once more after the index search, so a cancelled search throws rather than go on to
    // the fit check.
    if (tick && !tick()) {
        throw DbError("interrupted");
    }
    // keepFittingHits is used here instead of fittingHits, so index hits need no database query.
    keepFittingHits(*index_, slot, fits_.value(kind), *found);
    // A kind without hits needs no captions.
    QStringList captions =
        found->empty() ? QStringList() : hitCaptions(index_->data().kinds[std::size_t(slot)].columns);
    return std::make_shared<const IndexedHits>(index_, slot, kind, std::move(*found),
                                               std::move(captions));
}

QStringList KeywordSearch::hitCaptions(const QStringList& columns) const {
    QStringList captions;
    for (const QString& column : columns) {
        captions << names_.display(column) + QStringLiteral("：");
    }
    return captions;
}
