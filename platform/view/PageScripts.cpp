/*
 * Supplies script text for the pages: findElement returns a fixed snippet that indexes elements by
 * id and name, and resource loads a script from the Qt resource system, stopping the program if it
 * cannot.
 */
#include "platform/view/PageScripts.h"

#include <QFile>

namespace pagescript {

QString findElement() {
    // The first element for each key wins because has() is checked before set; for a single
    // element, its id is entered before its name.
    return QStringLiteral(
        "var byKey = new Map();"
        "document.querySelectorAll('[id],[name]').forEach(function (e) {"
        "  var name = e.getAttribute('name');"
        "  if (e.id && !byKey.has(e.id)) byKey.set(e.id, e);"
        "  if (name && !byKey.has(name)) byKey.set(name, e);"
        "});"
        "function find(key) { var e = byKey.get(key); return e === undefined ? null : e; }");
}

QString resource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // qFatal ends the program, so the read below runs only on an opened file.
        qFatal("%s is missing from the resources", qPrintable(path));
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace pagescript
