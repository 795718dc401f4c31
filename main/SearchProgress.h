#pragma once

#include "platform/db/StatementProgress.h"

#include <QElapsedTimer>
#include <QObject>

class ParamDb;
class QTreeWidgetItem;

// What the program does while a keyword search runs, for as long as this object lives:
// - no user input reaches the program's windows (it is dropped, not held back), except
//   Escape, which asks the search to stop, and a close of a window is refused;
// - once the search has run for about half a second, the window is painted every few
//   hundredths of a second, and the progress node shows how many of the kinds have been
//   searched and that Escape stops the search.
// The search looks in after each kind; the database looks in while a statement runs, and
// a stop request ends that statement (it fails with the engine's "interrupted").
class SearchProgress : public QObject {
public:
    SearchProgress(ParamDb& db, QTreeWidgetItem* progressNode, int kinds);
    ~SearchProgress() override;

    // `searched` of the kinds have been searched.
    void kindDone(int searched);
    bool stopRequested() const { return stop_; }

    // How long a search runs before the window is first painted, and how often after
    // that (milliseconds): 500 and 40 unless set. Tests make them 0.
    static void setTimings(int showAfterMs, int everyMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Paints the window and takes the input when it is time; false once a stop was asked.
    bool tick();
    void showCount();

    QTreeWidgetItem* node_;
    const int kinds_;
    int searched_ = 0;
    bool stop_ = false;
    bool shown_ = false;
    qint64 lastPaint_ = 0;
    QElapsedTimer clock_;
    StatementProgress statements_;
};
