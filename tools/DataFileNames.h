#pragma once

// Names of the two data files, which the program finds in its own folder.
inline constexpr const char* kCategoryFileName = "class.lst";
inline constexpr const char* kDatabaseFileName = "velmora.vdb";
// The compatibility rules beside them (GBK, like the category file).
inline constexpr const char* kCompatFileName = "compat.lst";
