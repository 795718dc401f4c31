#pragma once

#include "browse/SearchIndex.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// The search index of the main window's data file, made on a thread of its own at start
// (read from the user's cache, or built from the file), so that the window is usable at
// once. Until it is ready, index() is null and the search asks the database. Destroying
// the keeper stops the making and waits for its thread.
class SearchIndexKeeper : public QObject {
    Q_OBJECT
public:
    // Starts making the index of `kinds` of the file at `databasePath`.
    SearchIndexKeeper(const QString& databasePath, const QStringList& kinds, QObject* parent);
    ~SearchIndexKeeper() override;

    // The index once it is ready; null before, or when it could not be made.
    std::shared_ptr<const SearchIndex> index() const { return index_; }
    bool isReady() const { return index_ != nullptr; }

signals:
    void ready();

private:
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    QThread* thread_ = nullptr;
    std::shared_ptr<const SearchIndex> index_;
};
