#pragma once

#include "tools/DataFileNames.h"
#include "tools/SampleCatalogue.h"

#include <QString>


// Writes the category file, the parameter database and the compatibility rules of
// `catalogue` into `folder`
// (made if missing). Each file is written under a temporary name and then put in place,
// so a failed run leaves no half-written file behind. Throws on failure.
void writeSampleData(const SampleCatalogue& catalogue, const QString& folder);
