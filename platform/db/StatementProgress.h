#pragma once

#include <functional>

class ParamDb;

// Lets the program look up now and then while a statement of the parameter database runs:
// `tick` is called about every `steps` steps of the engine, for as long as this object
// lives. A tick that returns false stops the statement, which then fails with the
// engine's "interrupted" (DbError, as every failure of the query). One at a time per
// connection; opens the connection when it is not open.
//
// The tick runs inside the engine's work: it must not use the database itself.
class StatementProgress {
public:
    StatementProgress(ParamDb& db, std::function<bool()> tick, int steps = 4000);
    ~StatementProgress();
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

private:
    static int onProgress(void* self);

    ParamDb& db_;
    std::function<bool()> tick_;
};
