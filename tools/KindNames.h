#pragma once

#include "tools/CatalogueSource.h"

#include <QSet>

// Checks the names of a source's kinds, which become table names and lines of the
// category file: not empty, no blank at the start (the category file reads it as a
// level), no line break, nothing GBK cannot hold, not the engine's own "sqlite_", and no
// two that the database takes for one name. Adds a problem for each fault, at the kind's
// origin, and gives the positions of the kinds that passed.
QSet<size_t> checkKindNames(const CatalogueSource& source, QList<ImportProblem>& problems);
