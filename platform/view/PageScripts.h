#pragma once

#include <QString>

// Pieces of the scripts the program runs in its pages (HtmlView::evaluate).
namespace pagescript {

// Defines find(key): the first element, in document order, whose id or name is `key`, or
// null. One pass over the page serves every lookup of a script (a page may hold
// thousands of options).
QString findElement();

// The text of a script compiled in as a resource (":/parvex/..."). A missing one is a
// fault of the build: the program stops with its name.
QString resource(const QString& path);

} // namespace pagescript
