#pragma once

#include "listcore/ListContents.h"

#include <QByteArray>

#include <stdexcept>

// The file a configuration list is saved in (extension ".pvxlist"): UTF-8 JSON,
//   {"format": "parvex-list", "version": 1, "date": ..., "customer": ..., "note": ...,
//    "items": [{"kind", "model", "productId" (number or null), "quantity", "price"}]}
// indented, with the keys in alphabetical order, so that a file read and written again comes
// out byte for byte the same.

inline constexpr int kListFileVersion = 1;
inline constexpr char kListFileSuffix[] = "pvxlist";

// A file that is no list file, is damaged or truncated, or was written by a newer version.
// what() is UTF-8 text meant for the user.
class ListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The list as a file: items with kind, model, product id, quantity and price; the date,
// customer and note lines. Whether an item is missing from the data, and its parameters,
// are not written: they belong to the data the list is opened with.
QByteArray writeListFile(const ListContents& list);

// The list a file holds; throws ListFileError when it holds none, whole. Every item has a
// kind, a model, a quantity of 1 to 999 and a price text; nothing is taken from a file
// that breaks any of this.
ListContents readListFile(const QByteArray& bytes);
