#pragma once

#include <QString>
#include <QVariantList>

namespace pages {

// An update the program posts to a page (HtmlView::post): the body of the script and its
// arguments (arguments[0] ...).
struct PageUpdate {
    QString script;
    QVariantList args;
};

} // namespace pages
