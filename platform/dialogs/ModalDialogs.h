#pragma once

#include <functional>

class QDialog;
class QWidget;

// The program's modal dialogs, behind a seam: production runs QDialog::exec, tests install
// a runner that shows the dialog, acts on its own controls, and returns its result.
using ModalRunner = std::function<int(QDialog& dialog)>;

// Shows `dialog` modally and returns its result (QDialog::Accepted or Rejected); the
// window of the dialog's parent has the focus again afterwards (giveFocusBack).
int execModal(QDialog& dialog);
// Activates the window of `parent` (a dialog's parent whose dialog just closed), so that the
// keyboard goes on where it was: a window manager, or Qt without one, may otherwise give the
// focus to another window of the program, or to none.
void giveFocusBack(QWidget* parent);
// Replaces the runner and returns the previous one (null restores QDialog::exec).
ModalRunner setModalRunner(ModalRunner runner);
