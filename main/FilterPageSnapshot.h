#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <optional>

class HtmlView;

// What the page commands need of the filter page in the main view, as the page sent it
// with the command (CommandState.h): the caption of every row, the selected value of every
// drop-down and, for the search, the page's markup with the chosen options marked as
// selected.
class FilterPageSnapshot {
public:
    static FilterPageSnapshot fromState(const QVariant& state);

    // Text of the caption "Field<n>"; throws when the page has no such element.
    QString ReadFieldCaption(int n) const;
    // Selected value of the drop-down "value<n>" with every "所有" removed; empty when
    // the row has no drop-down (it is empty, or holds a plain value).
    QString ReadFilterValue(int n) const;
    // Selected value of "value<n>" as it stands; none when there is no drop-down.
    std::optional<QString> selectedValue(int n) const;
    // The markup of the page (only when read with markup).
    QString markup() const { return markup_; }

private:
    QList<std::optional<QString>> captions_;
    QList<std::optional<QString>> values_;
    QString markup_;
};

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
