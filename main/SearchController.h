#pragma once

#include "browse/DisplayNames.h"
#include "browse/KindHits.h"
#include "browse/ProductFit.h"

#include <QHash>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class SearchIndexKeeper;
class SearchWorker;

// The keyword search of several kinds, from its start to its end: the kinds are searched
// in order on the worker's thread, a few at a time, on a connection of the search's own
// (or in the index of the keeper once it is ready); while it runs the program's windows
// take no input but Escape, which stops it, as stop() does. It ends with the hits of the
// kinds searched, also after a stop or a failure.
class SearchController : public QObject {
    Q_OBJECT
public:
    // How long a search runs before its progress is first told, and how often the worker
    // says it is still at work after that (milliseconds).
    struct Timings {
        int showAfterMs = 500;
        int everyMs = 40;
    };
    struct Request {
        QString databasePath;
        DisplayNames names;
        QString keyword;
        QStringList kinds; // in the order they are searched
        // The kinds whose hits are only the products that fit (the others keep all).
        QHash<QString, ProductFit> fits = {};
    };

    explicit SearchController(QObject* parent = nullptr);
    // A search still running stops; the worker ends before the controller.
    ~SearchController() override;

    void setTimings(Timings timings) { timings_ = timings; }
    // The searches started from now on let the keys typed into `edit` reach it while they
    // run, when it has the focus (search as you type); null: no input at all.
    void letTypingInto(QWidget* edit) { typingInto_ = edit; }
    // The searches started from now on search the index of `keeper` once it is ready (null:
    // the database alone). The keeper must outlive the controller.
    void setIndexKeeper(const SearchIndexKeeper* keeper) { keeper_ = keeper; }

    // Starts the search of `request`; false, and nothing started, while one runs.
    bool start(Request request);
    // Asks the running search to stop: the kind being searched ends early, none follows.
    void stop();
    bool isRunning() const { return run_ != nullptr; }

signals:
    // `searched` of the `kinds` have been searched: sent once the search has run for the
    // timings' first span, after each kind and while a long kind runs.
    void progress(int searched, int kinds);
    // The search ended: the hits of each kind searched, in the order of the request, and
    // the text of the failure that ended it (empty when none did; a stop is no failure).
    void finished(const QList<std::shared_ptr<const KindHits>>& hits, const QString& failure);

private:
    struct Run;
    void searchNextKinds();
    void kindsSearched(const QList<std::shared_ptr<const KindHits>>& found, const QString& failure);
    void finish(const QString& failure);

    const SearchIndexKeeper* keeper_ = nullptr;
    Timings timings_;
    QPointer<QWidget> typingInto_;
    std::unique_ptr<Run> run_;
    std::unique_ptr<SearchWorker> worker_;
};
