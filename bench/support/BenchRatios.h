#pragma once

#include <string>

// Ratios the bench main prints after the table besides those to "<group>/bare": the real
// time of benchmark `name` as a ratio to that of `baseline`, both from the same run
// (names without the "/min_time:..." suffixes). Call before the benchmarks run.
void reportRatio(const std::string& name, const std::string& baseline);
