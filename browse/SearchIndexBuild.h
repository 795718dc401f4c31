#pragma once

#include "browse/SearchIndex.h"

#include <QStringList>

#include <atomic>
#include <optional>

class ParamDb;

// Builds the search index of `kinds` from `db`, reading each kind's rows once, in the
// order the keyword statement reads them. A kind whose rows cannot be read as the search
// reads them (an "id" that is no whole number, a statement the database rejects) is left
// out of the index, so that a search of it asks the database. Nothing when `stop` was set
// before the end; a file that cannot be opened throws DbError.
std::optional<SearchIndexData> buildSearchIndex(ParamDb& db, const QStringList& kinds,
                                                const std::atomic<bool>& stop);
