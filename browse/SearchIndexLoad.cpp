#include "browse/SearchIndexLoad.h"

#include "browse/SearchIndexBuild.h"
#include "browse/SearchIndexFile.h"
#include "browse/StaleSearchIndexes.h"
#include "platform/db/ParamDb.h"

#include <QFileInfo>

std::shared_ptr<const SearchIndex> loadOrBuildSearchIndex(const QString& databasePath,
                                                          const QStringList& kinds,
                                                          const std::atomic<bool>& stop) {
    const QByteArray identity = dataFileIdentity(databasePath);
    const QString cache = searchIndexCachePath(databasePath);
    removeStaleSearchIndexes(QFileInfo(cache).absolutePath());
    if (std::optional<SearchIndexData> cached = loadSearchIndex(cache, identity, kinds)) {
        return std::make_shared<const SearchIndex>(std::move(*cached));
    }
    std::optional<SearchIndexData> built;
    try {
        ParamDb db;
        db.setDatabasePath(databasePath);
        built = buildSearchIndex(db, kinds, stop);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!built) {
        return nullptr;
    }
    // A file changed while it was read is not worth keeping; the next start builds anew.
    if (dataFileIdentity(databasePath) == identity) {
        saveSearchIndex(*built, identity, kinds, cache);
    }
    return std::make_shared<const SearchIndex>(std::move(*built));
}
