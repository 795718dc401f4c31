#pragma once

#include "tools/SampleCatalogue.h"

#include <QString>

// Names of the two data files, which the program finds in its own folder.
inline constexpr const char* kCategoryFileName = "class.lst";
inline constexpr const char* kDatabaseFileName = "velmora.vdb";
// The compatibility rules beside them (GBK, like the category file).
inline constexpr const char* kCompatFileName = "compat.lst";

// Writes the category file, the parameter database and the compatibility rules of
// `catalogue` into `folder`
// (made if missing). Each file is written under a temporary name and then put in place,
// so a failed run leaves no half-written file behind. Throws on failure.
void writeSampleData(const SampleCatalogue& catalogue, const QString& folder);
