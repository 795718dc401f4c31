/*
 * Implements the message boxes with QMessageBox: each box is built on the stack, shown modally
 * with plain-text formatting, and the parent's window is activated again once it closes.
 */
#include "platform/dialogs/QtMessageBoxes.h"

#include "platform/dialogs/ModalDialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Icon::None falls out of the switch and gives a box without an icon.
QMessageBox::Icon toQt(MessageBoxes::Icon icon) {
    switch (icon) {
    case MessageBoxes::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxes::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Error:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtMessageBoxes::show(QWidget* parent, const QString& caption, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    giveFocusBack(parent);
}

bool QtMessageBoxes::askYesNo(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    const bool yes = box.exec() == QMessageBox::Yes;
    giveFocusBack(parent);
    return yes;
}

int QtMessageBoxes::askChoice(QWidget* parent, const QString& caption, const QString& text,
                              const QStringList& buttons) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> made;
    for (int i = 0; i < buttons.size(); ++i) {
        // Only the last button takes RejectRole, which makes it the one the box answers with when
        // dismissed; every other button accepts.
        made << box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                  : QMessageBox::AcceptRole);
    }
    if (!made.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(made.first()));
        // Escape presses the last button, so cancelling by key is reported like clicking it.
        box.setEscapeButton(made.last());
    }
    box.exec();
    giveFocusBack(parent);
    // A box closed without any of these buttons gives -1 from indexOf, which is mapped to the last
    // index: with three buttons, 2.
    const int chosen = int(made.indexOf(box.clickedButton()));
    return chosen < 0 ? int(buttons.size()) - 1 : chosen;
}
