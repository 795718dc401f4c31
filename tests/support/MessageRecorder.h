#pragma once

#include "platform/dialogs/MessageBoxes.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>

#include <memory>

// Records the message boxes the program shows instead of showing them, and answers
// questions with a preset answer. Installed for its lifetime.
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

    const QList<Shown>& shown() const { return *shown_; }
    QStringList texts() const;
    void clear() { shown_->clear(); }

private:
    std::shared_ptr<QList<Shown>> shown_;
    std::unique_ptr<MessageBoxes> previous_;
};
