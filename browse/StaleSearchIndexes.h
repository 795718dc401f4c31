#pragma once

#include <QString>
#include <QStringList>

// Removes from the cache folder `folder` the search index caches ("search-*.idx") whose data
// file no longer exists, so that the caches of data sets the user has moved or deleted do
// not pile up. Files that are no index of this version are left alone. Returns the files
// removed.
QStringList removeStaleSearchIndexes(const QString& folder);
