#pragma once

#include <QString>

namespace pages {

// The text of a page script compiled into the program as a resource (":/parvex/NAME.js").
// A script missing from the resources is a fault of the build: the program stops.
QString scriptResource(const QString& name);

} // namespace pages
