#pragma once

#include "browse/DisplayNames.h"
#include "browse/KindHits.h"
#include "browse/ProductFit.h"

#include <QHash>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ParamDb;
class SearchIndex;

// The keyword search over product kinds, on a read-only connection of its own to the
// database file (so that it may run beside the window's work, on a thread of its own; one
// thread at a time). The connection opens with the first kind searched. With an index of
// the file (SearchIndex), the kinds it holds are searched in memory, with the same hits.
class KeywordSearch {
public:
    KeywordSearch(const QString& databasePath, DisplayNames names,
                  std::shared_ptr<const SearchIndex> index = {});
    ~KeywordSearch();
    KeywordSearch(const KeywordSearch&) = delete;
    KeywordSearch& operator=(const KeywordSearch&) = delete;

    // The products of `kind` holding `keyword` in any column but "id" (the database's
    // `like` on the keyword as a substring: "%" and "_" are wild cards, blanks count), in
    // the order the database gives them. A kind without a table or with fewer than three
    // columns has none. `tick` is called now and then while a statement runs; when it
    // returns false the statement stops and this throws DbError. Other failures (the file,
    // the statement) throw DbError too.
    QList<KeywordHit> searchKind(const QString& kind, const QString& keyword,
                                 const std::function<bool()>& tick = {});
    // The same hits, whose texts are made only when asked for when they come from the index.
    std::shared_ptr<const KindHits> findInKind(const QString& kind, const QString& keyword,
                                               const std::function<bool()>& tick = {});

    // From now on the hits of the kinds of `fits` are only the products that fit (the
    // products of the configuration list, ProductFit); the other kinds keep every hit.
    void keepFitting(QHash<QString, ProductFit> fits) { fits_ = std::move(fits); }

private:
    // The kind's hits from the index; null when the index cannot answer.
    std::shared_ptr<const KindHits> searchIndexed(const QString& kind, const QString& keyword,
                                                  const std::function<bool()>& tick);
    // `hits` without the products of `kind` that do not fit.
    QList<KeywordHit> fittingHits(const QString& kind, QList<KeywordHit> hits);
    // The kind's hits from the database.
    QList<KeywordHit> searchDatabase(const QString& kind, const QString& keyword,
                                     const std::function<bool()>& tick);
    // "Caption：" of each of the columns.
    QStringList hitCaptions(const QStringList& columns) const;

    std::unique_ptr<ParamDb> db_;
    std::shared_ptr<const SearchIndex> index_;
    DisplayNames names_;
    QHash<QString, ProductFit> fits_;
};
