#include "platform/dialogs/ModalDialogs.h"

#include <QDialog>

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
    return dialog.exec();
}

ModalRunner setModalRunner(ModalRunner runner) {
    return std::exchange(current(), std::move(runner));
}
