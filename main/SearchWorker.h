#pragma once

#include "browse/KeywordSearch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// The thread the keyword search runs on, a few kinds at a time, so that the window stays
// responsive and the window's own connection stays free for its pages.
class SearchWorker {
public:
    SearchWorker();
    // Waits for the kind being searched (a stop set beforehand ends it early).
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // What one kind's search needs; shared with the worker while it runs.
    struct Job {
        std::shared_ptr<KeywordSearch> search;
        QStringList kinds;
        qsizetype first = 0; // the kind to start with
        QString keyword;
        std::shared_ptr<std::atomic<bool>> stop;
        int showAfterMs = 500; // when `busy` is first posted
        int everyMs = 40;      // how often after that; also the length of a batch
    };
    // Searches the job's kinds from `first` on, on the worker thread, for as long as the
    // interval between reports allows (one kind at least). While a statement runs, `busy`
    // is posted to `receiver` now and then (the job's timings); at the end `done` is posted with the hits of each kind searched, and the
    // text of the failure that ended it, if one did. `receiver` must outlive this worker;
    // what is posted to it and not yet run when it goes is dropped.
    using Done = std::function<void(QList<std::shared_ptr<const KindHits>> hits, QString failure)>;
    void searchKinds(Job job, QObject* receiver, std::function<void()> busy, Done done);

private:
    QThread thread_;
    QObject* context_; // lives on thread_
};
