#pragma once

#include <QString>
#include <QVariantList>

namespace pages {

// A script for a page with its arguments, posted in one round trip.
struct PageCall {
    QString script;
    QVariantList arguments;
};

// Posts `call` to `view` (the HTML view), without waiting for the page's answer.
template <class View> void post(View& view, const PageCall& call) {
    view.post(call.script, call.arguments);
}

} // namespace pages
