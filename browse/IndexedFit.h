#pragma once

#include "browse/SearchIndex.h"

#include <vector>

class ProductFit;

// Drops from `hits` (of the kind at `slot` of the index) the products that do not fit:
// each hit's value in a tied column is looked up, and each distinct value is judged once.
// A tie on a column the index does not search lets every product through; a product
// without a value (NULL) fits.
void keepFittingHits(const SearchIndex& index, int slot, const ProductFit& fit,
                     std::vector<SearchIndex::Hit>& hits);
