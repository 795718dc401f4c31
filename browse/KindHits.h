#pragma once

#include <QList>
#include <QString>

#include <memory>

// One product holding the keyword.
struct KeywordHit {
    QString kind;
    QString model;      // the value of the kind's third column (the model)
    qint64 id = 0;
    QString hitCaption; // "Caption：value" of the first column holding the keyword
};

// The hits of one kind's search, in the order the database gives the rows. The texts of
// a hit may be made only when it is asked for, so that a kind of a million hits costs
// little until its hits are shown.
class KindHits {
public:
    virtual ~KindHits() = default;
    virtual const QString& kind() const = 0;
    virtual qsizetype size() const = 0;
    // The hit at `i` (0 <= i < size()).
    virtual KeywordHit at(qsizetype i) const = 0;
    // The id of the hit at `i`, without its texts.
    virtual qint64 id(qsizetype i) const = 0;

    // Every hit, texts made.
    QList<KeywordHit> all() const;
};

// Hits already made.
std::shared_ptr<const KindHits> listedHits(QString kind, QList<KeywordHit> hits);
