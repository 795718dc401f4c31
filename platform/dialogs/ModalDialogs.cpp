/*
 * Runs modal dialogs through a replaceable runner kept in one function-local static, falling back
 * to QDialog::exec when none is set.
 */
#include "platform/dialogs/ModalDialogs.h"

#include <QDialog>
#include <QWidget>

namespace {

ModalRunner& current() {
    static ModalRunner runner;
    return runner;
}

} // namespace

int execModal(QDialog& dialog) {
    if (current()) {
        return current()(dialog);
    }
    const int result = dialog.exec();
    giveFocusBack(dialog.parentWidget());
    return result;
}

void giveFocusBack(QWidget* parent) {
    QWidget* window = parent != nullptr ? parent->window() : nullptr;
    if (window != nullptr && window->isVisible()) {
        window->activateWindow();
    }
}

ModalRunner setModalRunner(ModalRunner runner) {
    // The runner is swapped in place, so a test can put the previous one back afterwards.
    return std::exchange(current(), std::move(runner));
}
