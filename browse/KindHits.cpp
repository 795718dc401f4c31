/*
 * Supplies the hit list for database search results, already built, behind the KindHits interface;
 * all() materialises any implementation by calling at() for each index.
 */
#include "browse/KindHits.h"

namespace {

class ListedHits : public KindHits {
public:
    ListedHits(QString kind, QList<KeywordHit> hits)
        : kind_(std::move(kind)), hits_(std::move(hits)) {}
    const QString& kind() const override { return kind_; }
    qsizetype size() const override { return hits_.size(); }
    KeywordHit at(qsizetype i) const override { return hits_[i]; }
    qint64 id(qsizetype i) const override { return hits_[i].id; }

private:
    QString kind_;
    QList<KeywordHit> hits_;
};

} // namespace

QList<KeywordHit> KindHits::all() const {
    QList<KeywordHit> hits;
    // Reserving size() up front avoids regrowth; for lazily built hits each at() call does the
    // decoding.
    hits.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) {
        hits << at(i);
    }
    return hits;
}

std::shared_ptr<const KindHits> listedHits(QString kind, QList<KeywordHit> hits) {
    return std::make_shared<const ListedHits>(std::move(kind), std::move(hits));
}
