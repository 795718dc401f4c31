#pragma once

#include <vector>

class ProductFit;
class SearchIndex;

// Per product of the kind at `slot` of the index (its position), whether it fits: each
// tied column's distinct values are judged once. A tie on a column the index does not
// search lets every product through; a product without a value (NULL) fits.
std::vector<bool> fittingProducts(const SearchIndex& index, int slot, const ProductFit& fit);
