#include "main/SearchWorker.h"

#include <QElapsedTimer>

SearchWorker::SearchWorker() : context_(new QObject) {
    context_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("keyword search"));
    thread_.start();
}

SearchWorker::~SearchWorker() {
    thread_.quit();
    thread_.wait();
}

void SearchWorker::searchKinds(Job job, QObject* receiver, std::function<void()> busy, Done done) {
    const int showAfter = job.showAfterMs;
    const int every = job.everyMs;
    QMetaObject::invokeMethod(
        context_,
        [job, receiver, busy, done, showAfter, every] {
            QElapsedTimer clock;
            clock.start();
            qint64 lastBusy = -1;
            const auto tick = [&] {
                const qint64 now = clock.elapsed();
                if (now >= showAfter && (lastBusy < 0 || now - lastBusy >= every)) {
                    lastBusy = now;
                    QMetaObject::invokeMethod(receiver, busy, Qt::QueuedConnection);
                }
                return !job.stop->load();
            };
            QList<std::shared_ptr<const KindHits>> hits;
            QString failure;
            try {
                for (qsizetype i = job.first; i < job.kinds.size(); ++i) {
                    hits << job.search->findInKind(job.kinds[i], job.keyword, tick);
                    if (clock.elapsed() >= every || job.stop->load()) {
                        break;
                    }
                }
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            QMetaObject::invokeMethod(
                receiver, [done, hits, failure] { done(hits, failure); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
