/*
 * Reads a page script from the Qt resources under :/parvex/ and returns it decoded as UTF-8. If
 * the resource cannot be opened, qFatal stops the program.
 */
#include "pages/ScriptResource.h"

#include <QFile>

namespace pages {

QString scriptResource(const QString& name) {
    QFile file(QStringLiteral(":/parvex/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("The page script %s is missing from the resources", qPrintable(name));
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace pages
