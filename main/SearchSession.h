#pragma once

#include "browse/KeywordSearch.h"
#include "browse/KindGroups.h"
#include "main/SearchProgress.h"
#include "main/SearchResultModel.h"

#include <QStringList>

#include <atomic>
#include <memory>

// One run of the keyword search in the search centre, from the click of "立即检索" to its
// end: what is searched, the hits found so far, the progress shown and the stop request.
// Ending it (destroying it) stops the kind being searched.
class SearchSession {
public:
    SearchSession(std::shared_ptr<KeywordSearch> search, QString keyword, QStringList kinds,
                  const CategoryTree& categories,
                  std::function<void(const QString&)> showProgress)
        : search(std::move(search)),
          keyword(std::move(keyword)),
          kinds(std::move(kinds)),
          groups(categories),
          progress(std::move(showProgress), int(this->kinds.size()),
                   [stop = stop] { stop->store(true); }) {}
    ~SearchSession() { stop->store(true); }
    SearchSession(const SearchSession&) = delete;
    SearchSession& operator=(const SearchSession&) = delete;

    bool stopRequested() const { return stop->load(); }

    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<KeywordSearch> search;
    const QString keyword;
    const QStringList kinds;
    const KindGroups groups;
    int searched = 0; // kinds searched so far
    SearchResultModel::Results results;
    SearchProgress progress;
};
