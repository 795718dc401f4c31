#pragma once

#include "platform/dialogs/MessageBoxes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The message boxes the tests give to the windows they make, and the test program to its
// application object: each box goes to the innermost MessageRecorder alive, which records
// it and answers. A box while no recorder is alive fails the running test (and answers No),
// instead of waiting for a click that never comes.
MessageBoxes& testMessageBoxes();

// Records the boxes shown through testMessageBoxes() during its lifetime instead of showing
// them, and answers questions with a preset answer. Recorders nest: the innermost one takes
// the boxes.
class MessageRecorder {
public:
    struct Shown {
        QString caption;
        QString text;
        MessageBoxes::Icon icon;
        QPointer<QWidget> parent; // the window the box was given
    };

    explicit MessageRecorder(bool answer = true);
    // Answers questions with several buttons with the button `index` (else: Yes is the
    // first button, No the last).
    MessageRecorder(bool answer, int choice);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

    // Runs `hook` as each box comes, before it is answered: for tests that look at the
    // program's state while a box is up.
    void whenShown(std::function<void()> hook) { whenShown_ = std::move(hook); }

    // A box shown: recorded; a question answered with the preset answer.
    bool record(const Shown& box);
    // A question with `buttons` asked: recorded with its buttons; the index answered.
    int recordChoice(const Shown& box, const QStringList& buttons);

private:
    QList<Shown> shown_;
    bool answer_;
    int choice_ = -1;
    std::function<void()> whenShown_;
};
