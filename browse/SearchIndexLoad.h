#pragma once

#include "browse/SearchIndex.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

// The search index of `kinds` of the data file at `databasePath`: read from the user's
// cache when the cache holds it for this very file (SearchIndexFile.h), else built from
// the file and written to the cache for the next start. Null when `stop` was set first or
// the file cannot be read; the search then asks the database, as without an index.
std::shared_ptr<const SearchIndex> loadOrBuildSearchIndex(const QString& databasePath,
                                                          const QStringList& kinds,
                                                          const std::atomic<bool>& stop);
