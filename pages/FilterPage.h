#pragma once

#include "browse/CascadeStep.h"
#include "browse/FilterChoices.h"
#include "browse/GroupedValues.h"
#include "browse/RenewedPage.h"
#include "pages/PageCall.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The filter page of the main view: one row per column of a kind, row 1 with the kind's
// first drop-down, the later rows with an area that the cascade fills. Its builder, its
// element ids, the state it sends with its commands and the updates the program posts to
// it.
namespace pages {

// Row n's caption "Field<n>", its drop-down "value<n>" and the area "area<n>" that holds
// the drop-down or the product's value of a later row.
QString rowCaptionId(int row);
QString rowSelectId(int row);
QString rowAreaId(int row);

// The filter page's button "显示全部产品" below its rows: issues the search command, which
// shows every product matching the current choices.
QString showAllButton();

// The options of a drop-down: its values, with their counts of products when counted
// ("英特尔（1,234）", and "所有" with the total), and the choice made in it (none, or "所有":
// the first option). An option's value is the plain value, whatever its text.
struct OptionList {
    GroupedValues groups;
    std::optional<QString> chosen;
};

// Drop-down "value1" of the filter page with the option "所有" and one option per value.
QString firstSelect(const QStringList& values);
QString firstSelectOf(const OptionList& options);
// The options of "value1" alone, for putting new ones into the drop-down.
QString firstSelectOptions(const OptionList& options);
// Drop-down "value<row>" that the cascade puts into the area of `row`.
QString nextSelect(int row, const QStringList& values);
QString nextSelectOf(int row, const OptionList& options);

// The filter page: one row per display name (entry i of `displayNames` is row i + 1);
// row 1 holds `firstSelectMarkup`, the later rows an empty area; below the rows the
// button that shows all matching products, `switchesMarkup` (FilterPageSwitches.h), then
// the two buttons.
QString filterPage(const QStringList& displayNames, const QString& firstSelectMarkup,
                   const QString& switchesMarkup = QString());

// A value the page sent, none when it sent null (or nothing).
std::optional<QString> optionalText(const QVariant& value);

// The filter page as its commands bring it (BrowseCommandState.h): the caption of every
// row, the selected value of every drop-down and, for the search, the page's markup with
// the chosen options marked as selected.
FilterChoices filterChoicesFromState(const QVariant& state);

// One change of an element of the filter page, applied together with others in one round
// trip.
struct PageUpdate {
    enum class Kind { Text, Markup };
    QString id;
    Kind kind;
    QString content;
};

// The changes a step of the cascade makes on a page of `rowCount` rows: the product's
// values into the areas of the rows after the changed one, or the next drop-down into
// the next row's area with the areas after it emptied.
QList<PageUpdate> cascadeUpdates(const CascadeResult& step, int rowCount);

// Applies `updates` in order and commits the choice of the drop-down of `committedRow`
// (its selected option becomes its default one), all in one script, so that the page is
// either wholly changed or as it was before the user's choice: when an element is missing
// nothing is changed, every drop-down goes back to its committed choice, and the script
// fails naming the element.
PageCall applyUpdatesCall(const QList<PageUpdate>& updates, int committedRow);

// The changes that give the filter page the drop-downs of `renewed` (row 1's options, the
// later rows' drop-downs, values or nothing) and the switches' inner markup
// `switchesInner`.
QList<PageUpdate> renewUpdates(const RenewedPage& renewed, const QString& switchesInner);

// Applies `updates` as applyUpdatesCall does, on a filter page only: a page without the
// switches (a result page, a product's page) is left as it is and the call gives null.
PageCall renewCall(const QList<PageUpdate>& updates);

// Puts every drop-down back to its last committed choice.
QString restoreChoicesScript();

} // namespace pages
