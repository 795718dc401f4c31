#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// What the program does while a keyword search runs on its worker, for as long as this
// object lives:
// - no user input reaches the program's windows (it is dropped, not held back), except
//   Escape, which asks the search to stop, and the keys typed into `typingInto` while it
//   has the focus (search as you type; null: none); a close of a window is refused;
// - once the search has run for `showAfterMs`, each step is told (through `tell`: how many
//   of the kinds have been searched).
class SearchProgress : public QObject {
public:
    SearchProgress(int kinds, int showAfterMs, std::function<void(int searched, int kinds)> tell,
                   std::function<void()> stop, QPointer<QWidget> typingInto = nullptr);
    ~SearchProgress() override;

    // `searched` of the kinds have been searched.
    void kindDone(int searched);
    // The worker is still at a kind's statement.
    void stillSearching();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCountWhenDue();

    const int kinds_;
    const int showAfterMs_;
    std::function<void(int, int)> tell_;
    std::function<void()> stop_;
    int searched_ = 0;
    QElapsedTimer clock_;
    QPointer<QWidget> typingInto_;
};
