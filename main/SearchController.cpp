#include "main/SearchController.h"

#include "browse/KeywordSearch.h"
#include "main/SearchIndexKeeper.h"
#include "main/SearchProgress.h"
#include "main/SearchWorker.h"

#include <atomic>

// One search from its start to its end. Ending it (destroying it) stops the kind being
// searched and lets input reach the windows again.
struct SearchController::Run {
    Run(std::shared_ptr<KeywordSearch> search, Request request, Timings timings,
        QPointer<QWidget> typingInto, SearchController& owner)
        : search(std::move(search)), request(std::move(request)),
          progress(
              int(this->request.kinds.size()), timings.showAfterMs,
              [&owner](int searched, int kinds) { emit owner.progress(searched, kinds); },
              [stop = stop] { stop->store(true); }, std::move(typingInto)) {}
    ~Run() { stop->store(true); }

    bool stopRequested() const { return stop->load(); }

    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<KeywordSearch> search;
    Request request;
    int searched = 0; // kinds searched so far
    QList<std::shared_ptr<const KindHits>> hits;
    SearchProgress progress;
};

SearchController::SearchController(QObject* parent) : QObject(parent) {}

SearchController::~SearchController() {
    run_.reset();
    worker_.reset();
}

bool SearchController::start(Request request) {
    if (run_) {
        return false;
    }
    auto search = std::make_shared<KeywordSearch>(request.databasePath, request.names,
                                                  keeper_ != nullptr ? keeper_->index() : nullptr);
    search->keepFitting(request.fits);
    run_ =
        std::make_unique<Run>(std::move(search), std::move(request), timings_, typingInto_, *this);
    if (!worker_) {
        worker_ = std::make_unique<SearchWorker>();
    }
    searchNextKinds();
    return true;
}

void SearchController::stop() {
    if (run_) {
        run_->stop->store(true);
    }
}

void SearchController::searchNextKinds() {
    if (run_->stopRequested() || run_->searched == run_->request.kinds.size()) {
        finish(QString());
        return;
    }
    worker_->searchKinds(
        SearchWorker::Job{run_->search, run_->request.kinds, run_->searched, run_->request.keyword,
                          run_->stop, timings_.showAfterMs, timings_.everyMs},
        this,
        [this] {
            if (run_) {
                run_->progress.stillSearching();
            }
        },
        [this](const QList<std::shared_ptr<const KindHits>>& hits, const QString& failure) {
            kindsSearched(hits, failure);
        });
}

void SearchController::kindsSearched(const QList<std::shared_ptr<const KindHits>>& found,
                                     const QString& failure) {
    if (!run_) {
        return;
    }
    for (const std::shared_ptr<const KindHits>& hits : found) {
        run_->hits << hits;
        run_->progress.kindDone(++run_->searched);
    }
    if (!failure.isEmpty()) {
        // A stop ends the statement that runs with an error of its own: not a failure.
        finish(run_->stopRequested() ? QString() : failure);
        return;
    }
    // The next kinds are asked for after what is already waiting (an Escape among it).
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (run_) {
                searchNextKinds();
            }
        },
        Qt::QueuedConnection);
}

void SearchController::finish(const QString& failure) {
    const QList<std::shared_ptr<const KindHits>> hits = std::move(run_->hits);
    // Input reaches the windows again before anyone hears of the end.
    run_.reset();
    emit finished(hits, failure);
}
