#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

// What the program does while a keyword search runs on its worker, for as long as this
// object lives:
// - no user input reaches the program's windows (it is dropped, not held back), except
//   Escape, which asks the search to stop, and a close of a window is refused;
// - once the search has run for about half a second, the progress node shows (through
//   `showText`) how many of the kinds have been searched and that Escape stops the search.
class SearchProgress : public QObject {
public:
    SearchProgress(std::function<void(const QString&)> showText, int kinds,
                   std::function<void()> stop);
    ~SearchProgress() override;

    // `searched` of the kinds have been searched.
    void kindDone(int searched);
    // The worker is still at a kind's statement.
    void stillSearching();

    // How long a search runs before the count is first shown, and how often the worker
    // says it is still at work after that (milliseconds): 500 and 40 unless set. Tests
    // make them 0.
    static void setTimings(int showAfterMs, int everyMs);
    static int showAfterMs();
    static int everyMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCountWhenDue();

    std::function<void(const QString&)> showText_;
    const int kinds_;
    std::function<void()> stop_;
    int searched_ = 0;
    QElapsedTimer clock_;
};
