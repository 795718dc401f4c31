#pragma once

#include "browse/SearchIndex.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The search index kept between runs in the user's cache folder, never beside the data.
//
// The file holds a versioned header, the identity of the data file the index was built
// from, the kinds it was built for and a check sum of all of it. It is trusted only when
// every part reads back whole and consistent and names the same data file, unchanged, and
// the same kinds; anything else (damage, a cut-off file, another version, a changed data
// file) is no index, and the caller builds a new one.

// What tells the data file apart from another one or a changed one: its full path, size,
// change time and inode, and those of a write-ahead log beside it.
QByteArray dataFileIdentity(const QString& databasePath);

// The cache file of the index of the data file at `databasePath`:
// $XDG_CACHE_HOME/parvex/search-<hash of the path>.idx (~/.cache when unset).
QString searchIndexCachePath(const QString& databasePath);

// Writes `data` to `file` atomically (the old file stays until the new one is complete),
// making its folder. False when it cannot be written.
bool saveSearchIndex(const SearchIndexData& data, const QByteArray& identity,
                     const QStringList& kinds, const QString& file);

// The index in `file`, when it is whole, of this version, of the data file with
// `identity` and of `kinds`; else nothing.
std::optional<SearchIndexData> loadSearchIndex(const QString& file, const QByteArray& identity,
                                               const QStringList& kinds);

// The data file the index cache `file` was made of, read from its identity; nothing when
// `file` is no index cache of this version.
std::optional<QString> indexedDataFile(const QString& file);
