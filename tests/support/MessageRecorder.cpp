/*
 * Sends every message box from the test program to a stack of live MessageRecorder objects and not
 * to the screen. Each recorder appends itself to that stack when constructed and removes itself
 * when destroyed, and RoutedBoxes always hands a box to the last entry, the newest recorder still
 * alive. show and askYesNo go through record, which stores the box, runs the hook and returns the
 * preset answer; askChoice goes through recordChoice. When no recorder is alive, the running test
 * gets a failure and the call answers No, or the last button.
 */
#include "tests/support/MessageRecorder.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// A function-local static, so the list exists before the first recorder registers; its order is
// creation order, so last() is the innermost recorder.
QList<MessageRecorder*>& recorders() {
    static QList<MessageRecorder*> alive;
    return alive;
}

class RoutedBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& caption, const QString& text, Icon icon) override {
        route({caption, text, icon, parent});
    }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override {
        return route({caption, text, Icon::Question, parent});
    }

    int askChoice(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& buttons) override {
        const MessageRecorder::Shown box{caption, text, Icon::Question, parent};
        if (recorders().isEmpty()) {
            ADD_FAILURE() << "a question with no recorder: " << text.toStdString();
            // Answers the last button as No: with buttons Yes/No/Cancel this returns 2, and with
            // no buttons it returns -1.
            return int(buttons.size()) - 1;
        }
        return recorders().last()->recordChoice(box, buttons);
    }

private:
    static bool route(const MessageRecorder::Shown& box) {
        if (recorders().isEmpty()) {
            ADD_FAILURE() << "a message box with no recorder: " << box.text.toStdString();
            return false;
        }
        return recorders().last()->record(box);
    }
};

} // namespace

MessageBoxes& testMessageBoxes() {
    static RoutedBoxes boxes;
    return boxes;
}

// A choice of -1 means no fixed index, so recordChoice derives the index from answer.
MessageRecorder::MessageRecorder(bool answer) : MessageRecorder(answer, -1) {}

MessageRecorder::MessageRecorder(bool answer, int choice) : answer_(answer), choice_(choice) {
    recorders().append(this);
}

MessageRecorder::~MessageRecorder() {
    recorders().removeOne(this);
}

bool MessageRecorder::record(const Shown& box) {
    shown_.append(box);
    // The hook runs after the box is appended, so shown() inside the hook already includes it.
    if (whenShown_) {
        whenShown_();
    }
    return answer_;
}

int MessageRecorder::recordChoice(const Shown& box, const QStringList& buttons) {
    Shown withButtons = box;
    // The buttons are joined into the recorded text: "Save?" asked with Yes, No and Cancel is
    // recorded as "Save?\n[Yes/No/Cancel]".
    withButtons.text += QStringLiteral("\n[") + buttons.join(QLatin1Char('/')) + QLatin1Char(']');
    record(withButtons);
    if (choice_ >= 0) {
        return choice_;
    }
    // With answer false and three buttons this returns 2; a fixed choice above is returned as
    // given, without comparing it to the button count.
    return answer_ ? 0 : int(buttons.size()) - 1;
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const Shown& s : shown_) {
        out << s.text;
    }
    return out;
}
