#pragma once

#include "browse/FilterChoices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class HtmlView;

// The filter page of the main view as its commands bring it (CommandState.h): the caption
// of every row, the selected value of every drop-down and, for the search, the page's
// markup with the chosen options marked as selected.
FilterChoices filterChoicesFromState(const QVariant& state);

// One change of an element of the page, applied together with others in one round trip.
struct PageUpdate {
    enum class Kind { Text, Markup };
    QString id;
    Kind kind;
    QString content;
};

// Posts the changes, applied in order, and the commit of the choice of the drop-down
// `committedSelect` (its selected option becomes its default one), all in one script, so
// that the page is either wholly changed or as it was before the user's choice: when an
// element is missing nothing is changed, every drop-down goes back to its committed
// choice, and `failed` gets the error's text from the event loop. `what` names the command
// in errors.
void applyPageUpdates(HtmlView& view, const QString& what, const QList<PageUpdate>& updates,
                      const QString& committedSelect,
                      std::function<void(const QString& error)> failed);

// Puts every drop-down back to its last committed choice, without waiting for the page:
// after a step that failed, whatever the reason (the page may not be answering).
void restoreCommittedChoices(HtmlView& view);
