#pragma once

#include "platform/dialogs/MessageBoxes.h"

// The message boxes the program shows: QMessageBox, modal to its parent, texts as plain
// text (they carry data, never read as markup).
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    int askChoice(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& buttons) override;
};
