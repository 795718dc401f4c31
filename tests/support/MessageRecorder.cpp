#include "tests/support/MessageRecorder.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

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

MessageRecorder::MessageRecorder(bool answer) : answer_(answer) {
    recorders().append(this);
}

MessageRecorder::~MessageRecorder() {
    recorders().removeOne(this);
}

bool MessageRecorder::record(const Shown& box) {
    shown_.append(box);
    if (whenShown_) {
        whenShown_();
    }
    return answer_;
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const Shown& s : shown_) {
        out << s.text;
    }
    return out;
}
