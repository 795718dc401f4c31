#include "platform/view/PageScripts.h"

namespace pagescript {

QString findElement() {
    return QStringLiteral(
        "var byKey = new Map();"
        "document.querySelectorAll('[id],[name]').forEach(function (e) {"
        "  var name = e.getAttribute('name');"
        "  if (e.id && !byKey.has(e.id)) byKey.set(e.id, e);"
        "  if (name && !byKey.has(name)) byKey.set(name, e);"
        "});"
        "function find(key) { var e = byKey.get(key); return e === undefined ? null : e; }");
}

} // namespace pagescript
