#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class HtmlView;

// The product that the main view's page shows, read in one round trip: the parameter names
// and values of its (first) table "mytable", and the model chosen in the drop-down
// "value2" of a filter page.
struct ProductOnPage {
    // The first cell's text of each row of "mytable", as the document holds it (blanks and
    // line ends included): the display names.
    QStringList names;
    // Per row N (from 1): the chosen value of the drop-down "value<N>" when the page has
    // one, else the second cell's text. One value per name.
    QStringList values;
    // The value of the element "value2"; none when the page has no such element.
    std::optional<QString> model;

    // Throws HtmlError when the page has no table "mytable".
    static ProductOnPage read(HtmlView& view);
};
