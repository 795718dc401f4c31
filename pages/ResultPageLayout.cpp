/*
 * Works out how many products go into each piece of a result page by dividing each row budget by
 * the rows of one product. Every piece gets at least one product, and the parts after the first
 * products are numbered from 1.
 */
#include "pages/ResultPageLayout.h"

#include <algorithm>

ResultPageLayout ResultPageLayout::forParameters(int parameters) {
    const int rows = std::max(1, parameters);
    ResultPageLayout layout;
    // With 10 parameters, the whole page holds 400/10 = 40 products, the first piece 40/10 = 4 and
    // each further part 200/10 = 20; with 500 parameters each division gives 0, which becomes 1.
    layout.wholePageProducts = std::max(1, kWholePageRows / rows);
    layout.firstProducts = std::max(1, kFirstPartRows / rows);
    layout.productsPerPart = std::max(1, kPartRows / rows);
    return layout;
}

int ResultPageLayout::partCount(int products) const {
    if (isWhole(products)) {
        return 0;
    }
    const int rest = products - firstProducts;
    // Rounds the remaining products up to whole parts. For example, 100 products with 4 first and
    // 20 per part leave 96, which gives 5 parts.
    return (rest + productsPerPart - 1) / productsPerPart;
}

ResultPageLayout::Range ResultPageLayout::part(int part, int products) const {
    if (part < 1 || part > partCount(products)) {
        return {};
    }
    // Part 5 of that example starts at 4 + 4*20 = 84 and holds min(20, 100 - 84) = 16 products.
    const int first = firstProducts + (part - 1) * productsPerPart;
    return {first, std::min(productsPerPart, products - first)};
}
