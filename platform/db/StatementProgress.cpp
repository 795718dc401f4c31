#include "platform/db/StatementProgress.h"

#include "platform/db/ParamDb.h"

#include <sqlite3.h>

StatementProgress::StatementProgress(ParamDb& db, std::function<bool()> tick, int steps)
    : db_(db), tick_(std::move(tick)) {
    db_.open();
    sqlite3_progress_handler(db_.handle(), steps, &StatementProgress::onProgress, this);
}

StatementProgress::~StatementProgress() {
    // The connection may have been closed (and reopened) meanwhile; a new connection has
    // no handler of ours.
    if (db_.handle() != nullptr) {
        sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr);
    }
}

int StatementProgress::onProgress(void* self) {
    auto* progress = static_cast<StatementProgress*>(self);
    // An exception must not unwind through the engine: a failing tick stops the statement.
    try {
        return progress->tick_() ? 0 : 1;
    } catch (...) {
        return 1;
    }
}
