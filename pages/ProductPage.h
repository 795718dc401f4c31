#pragma once

#include "browse/FilterChoices.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <QVariant>

// The product page of the main view (a result page of one product, or a filter page whose
// every row holds a value) as the page sent it with an add command (BrowseCommandState.h):
// the parameter names and values of its (first) table "mytable", and the model chosen in
// the drop-down "value2" of a filter page.
struct ProductOnPage {
    // The first cell's text of each row of "mytable", as the document holds it (blanks and
    // line ends included): the display names.
    QStringList names;
    // Per row N (from 1): the chosen value of the drop-down "value<N>" when the page has
    // one, else the second cell's text. One value per name.
    QStringList values;
    // The value of the element "value2"; none when the page has no such element. An element
    // without a value gives an empty text.
    std::optional<QString> model;
    // The value of the element "value2" when it has one (a drop-down, a field); else none:
    // the model chosen on a filter page.
    std::optional<QString> chosenModel;
    // Whether the page has the table "mytable"; names and values are empty when not.
    bool hasTable = false;
    // The rows' captions and chosen values (sent with the add-to-list command only).
    FilterChoices choices;
    // One product of a result page, named by its own commands (made by the program from
    // the data, not sent by the page): no model is to be chosen for it, and `model` is
    // its model and `id` its id (none when the stored id is no whole number).
    bool ofResult = false;
    std::optional<qint64> id;

    static ProductOnPage fromState(const QVariant& state);
};
