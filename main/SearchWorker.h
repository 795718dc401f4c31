#pragma once

#include "browse/KeywordSearch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// The thread the keyword search runs on, one kind at a time, so that the window stays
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
        QString kind;
        QString keyword;
        std::shared_ptr<std::atomic<bool>> stop;
    };
    // Searches the job's kind on the worker thread. While a statement runs, `busy` is
    // posted to `receiver` now and then (SearchProgress's timings); at the end `done`
    // is posted with the hits, or the text of the failure. `receiver` must outlive this
    // worker; what is posted to it and not yet run when it goes is dropped.
    void searchKind(Job job, QObject* receiver, std::function<void()> busy,
                    std::function<void(QList<KeywordHit> hits, QString failure)> done);

private:
    QThread thread_;
    QObject* context_; // lives on thread_
};
