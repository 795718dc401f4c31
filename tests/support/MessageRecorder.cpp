#include "tests/support/MessageRecorder.h"

namespace {

class RecordingBoxes final : public MessageBoxes {
public:
    RecordingBoxes(std::shared_ptr<QList<MessageRecorder::Shown>> shown, bool answer, int choice)
        : shown_(std::move(shown)), answer_(answer), choice_(choice) {}

    void show(QWidget* parent, const QString& caption, const QString& text, Icon icon) override {
        shown_->append({caption, text, icon, parent});
    }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override {
        shown_->append({caption, text, Icon::Question, parent});
        return answer_;
    }

    int askChoice(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& buttons) override {
        shown_->append({caption, text + QStringLiteral("\n[") + buttons.join(QLatin1Char('/')) +
                                     QLatin1Char(']'),
                        Icon::Question, parent});
        if (choice_ >= 0) {
            return choice_;
        }
        return answer_ ? 0 : int(buttons.size()) - 1;
    }

private:
    std::shared_ptr<QList<MessageRecorder::Shown>> shown_;
    bool answer_;
    int choice_;
};

} // namespace

MessageRecorder::MessageRecorder(bool answer) : MessageRecorder(answer, -1) {}

MessageRecorder::MessageRecorder(bool answer, int choice)
    : shown_(std::make_shared<QList<Shown>>()),
      previous_(setMessageBoxes(std::make_unique<RecordingBoxes>(shown_, answer, choice))) {}

MessageRecorder::~MessageRecorder() {
    setMessageBoxes(std::move(previous_));
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const Shown& s : *shown_) {
        out << s.text;
    }
    return out;
}
