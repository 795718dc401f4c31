#pragma once

#include <QString>
#include <QStringList>

#include <exception>

class QWidget;

// The program's message boxes, behind a seam: the program's start gives its windows the
// boxes of QMessageBox (QtMessageBoxes), tests give them a recorder that answers.
class MessageBoxes {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~MessageBoxes() = default;
    // A box with an OK button.
    virtual void show(QWidget* parent, const QString& caption, const QString& text, Icon icon) = 0;
    // A box with Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A question with the buttons `buttons` (the first the default, the last the one that
    // cancels); the index of the button chosen, the last when the box is closed. Without
    // an own box: Yes is the first button, No the last.
    virtual int askChoice(QWidget* parent, const QString& caption, const QString& text,
                          const QStringList& buttons);

    // The report of an error that ends an event handler: a box with the error's text,
    // under the program's caption (none for an error already told).
    void reportError(QWidget* parent, const std::exception& error);
    void reportError(QWidget* parent, const QString& text);
};

// Marks an error the user is told of in its own way, once (the end of a page's renderer
// is told when the page has been reloaded): reportError shows no box for it.
class ToldError {
public:
    virtual ~ToldError() = default;
};
// True when `error` is a ToldError.
bool alreadyTold(const std::exception& error);

// Caption of the program's error reports.
QString applicationCaption();
