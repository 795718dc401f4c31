#pragma once

#include <functional>

class QDialog;

// The program's modal dialogs, behind a seam: production runs QDialog::exec, tests install
// a runner that shows the dialog, acts on its own controls, and returns its result.
using ModalRunner = std::function<int(QDialog& dialog)>;

// Shows `dialog` modally and returns its result (QDialog::Accepted or Rejected).
int execModal(QDialog& dialog);
// Replaces the runner and returns the previous one (null restores QDialog::exec).
ModalRunner setModalRunner(ModalRunner runner);
