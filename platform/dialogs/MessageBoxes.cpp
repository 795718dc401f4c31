#include "platform/dialogs/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& caption, const QString& text, Icon icon) override {
        QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText); // texts carry data: never read as markup
        box.exec();
    }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setTextFormat(Qt::PlainText);
        return box.exec() == QMessageBox::Yes;
    }

    int askChoice(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& buttons) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        QList<QAbstractButton*> made;
        for (int i = 0; i < buttons.size(); ++i) {
            made << box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                      : QMessageBox::AcceptRole);
        }
        if (!made.isEmpty()) {
            box.setDefaultButton(qobject_cast<QPushButton*>(made.first()));
            box.setEscapeButton(made.last());
        }
        box.exec();
        const int chosen = int(made.indexOf(box.clickedButton()));
        return chosen < 0 ? int(buttons.size()) - 1 : chosen;
    }

private:
    static QMessageBox::Icon toQt(Icon icon) {
        switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }
};

std::unique_ptr<MessageBoxes>& current() {
    static std::unique_ptr<MessageBoxes> boxes = std::make_unique<QtMessageBoxes>();
    return boxes;
}

} // namespace

int MessageBoxes::askChoice(QWidget* parent, const QString& caption, const QString& text,
                            const QStringList& buttons) {
    return askYesNo(parent, caption, text) ? 0 : int(buttons.size()) - 1;
}

MessageBoxes& messageBoxes() {
    return *current();
}

std::unique_ptr<MessageBoxes> setMessageBoxes(std::unique_ptr<MessageBoxes> boxes) {
    std::unique_ptr<MessageBoxes> previous = std::move(current());
    current() = boxes ? std::move(boxes) : std::make_unique<QtMessageBoxes>();
    return previous;
}

QString applicationCaption() {
    return QStringLiteral("2010Parvex");
}

void reportError(QWidget* parent, const QString& text) {
    messageBoxes().show(parent, applicationCaption(), text, MessageBoxes::Icon::Error);
}

bool alreadyTold(const std::exception& error) {
    return dynamic_cast<const ToldError*>(&error) != nullptr;
}

void reportError(QWidget* parent, const std::exception& error) {
    if (alreadyTold(error)) {
        return;
    }
    reportError(parent, QString::fromUtf8(error.what()));
}
