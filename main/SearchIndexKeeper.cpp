#include "main/SearchIndexKeeper.h"

#include "browse/SearchIndexLoad.h"

#include <QPointer>
#include <QThread>

SearchIndexKeeper::SearchIndexKeeper(const QString& databasePath, const QStringList& kinds,
                                     QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("searchIndexKeeper"));
    QPointer<SearchIndexKeeper> self(this);
    thread_ = QThread::create([self, databasePath, kinds, stop = stop_] {
        std::shared_ptr<const SearchIndex> index = loadOrBuildSearchIndex(databasePath, kinds, *stop);
        if (index == nullptr || stop->load()) {
            return;
        }
        // Handed over on the window's thread; dropped when the keeper is gone by then.
        QMetaObject::invokeMethod(
            self.data(),
            [self, index] {
                if (self) {
                    self->index_ = index;
                    emit self->ready();
                }
            },
            Qt::QueuedConnection);
    });
    thread_->setObjectName(QStringLiteral("search index"));
    thread_->start(QThread::LowPriority);
}

SearchIndexKeeper::~SearchIndexKeeper() {
    stop_->store(true);
    thread_->wait();
    delete thread_;
}
