#pragma once

#include "platform/view/HtmlView.h"
#include "tests/support/PageSync.h"

// Whether the products shown fill the view of a large result page: the stand-ins for the
// products not yet shown (above and below) are out of sight or empty.
inline bool viewportFilled(HtmlView& view) {
    return pagesync::evaluate(
               view,
               QStringLiteral("function clear(id) {"
                              "  var e = document.getElementById(id);"
                              "  if (!e) return true;"
                              "  var r = e.getBoundingClientRect();"
                              "  return r.height < 1 || r.bottom <= 0 || r.top >= innerHeight;"
                              "}"
                              "return clear('pvx-above') && clear('pvx-below');"))
        .toBool();
}
