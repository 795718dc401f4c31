#pragma once

#include "browse/FilterChoices.h"

#include <QList>
#include <QString>

class HtmlView;

// The page scripts of the filter page in the main view.
class FilterPageSnapshot {
public:
    // What the page commands need of the page, read in one round trip: the caption of
    // rows 1..rowCount, the selected value of every drop-down and, when asked for, the
    // page's markup with the chosen options marked as selected. `what` names the command
    // in errors.
    static FilterChoices read(HtmlView& view, const QString& what, int rowCount,
                              bool withMarkup = false);
};

// One change of an element of the page, applied together with others in one round trip.
struct PageUpdate {
    enum class Kind { Text, Markup };
    QString id;
    Kind kind;
    QString content;
};

// Applies the changes in order and commits the choice of the drop-down `committedSelect`
// (its selected option becomes its default one), all in one script, so that the page is
// either as before or wholly changed. When an element is missing nothing is changed and
// the call throws. `what` names the command in errors.
void applyPageUpdates(HtmlView& view, const QString& what, const QList<PageUpdate>& updates,
                      const QString& committedSelect = QString());

// Puts every drop-down back to its last committed choice, without waiting for the page:
// after a step that failed, whatever the reason (the page may not be answering).
void restoreCommittedChoices(HtmlView& view);
