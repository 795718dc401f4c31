#pragma once

#include "fieldnames/FieldNameIntf.h"

#include <QString>
#include <QStringList>

// What the main window's browsing shares between the category tree, the pages and the
// page commands.
struct BrowseState {
    // The product kind last clicked in the category tree; also its table name.
    QString CurrentTable;
    // The names of the current kind's columns in column order, entry 0 "id": their display
    // names once a filter page is shown, the names as stored once a page command has run.
    // A record of what was shown, never an argument: the browsing core is given the
    // columns it works on.
    QStringList FieldList;
    // Markup of the filter page saved by the search command, for going back to it.
    QString LastFilterPage;
    // True while the search centre is open.
    bool SearchMode = false;
    IFieldNamePtr FieldNameMap;
};
