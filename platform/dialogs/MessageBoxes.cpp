/*
 * Gives every box implementation a Yes-or-No fallback for choices, and error reports shown under
 * the program's caption.
 */
#include "platform/dialogs/MessageBoxes.h"

int MessageBoxes::askChoice(QWidget* parent, const QString& caption, const QString& text,
                            const QStringList& buttons) {
    // Yes maps to the first button and No to the last: with three buttons, 0 or 2.
    return askYesNo(parent, caption, text) ? 0 : int(buttons.size()) - 1;
}

QString applicationCaption() {
    return QStringLiteral("2010Parvex");
}

bool alreadyTold(const std::exception& error) {
    return dynamic_cast<const ToldError*>(&error) != nullptr;
}

void MessageBoxes::reportError(QWidget* parent, const QString& text) {
    show(parent, applicationCaption(), text, Icon::Error);
}

void MessageBoxes::reportError(QWidget* parent, const std::exception& error) {
    if (alreadyTold(error)) {
        return;
    }
    reportError(parent, QString::fromUtf8(error.what()));
}
