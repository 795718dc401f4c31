#pragma once

// How a result page is cut into parts. The engine's time for a page grows with its
// table rows (about half a millisecond a row), so the cut is made by rows: a result
// with few rows is one page; a larger one is a page with the first products, enough to
// fill the view, and parts of the rest that the page asks for as the user scrolls.
struct ResultPageLayout {
    // Table rows of a result that still loads as one page.
    static constexpr int kWholePageRows = 400;
    // Table rows of the first products on a page of a larger result.
    static constexpr int kFirstPartRows = 40;
    // Table rows of each further part.
    static constexpr int kPartRows = 200;
    // Height in pixels that the page draws at most for the parts after the first: the
    // engine lays out no more than about 33.5 million pixels.
    static constexpr int kMaxPixelHeight = 16000000;
    // Products above which the page of a search shows their models as links at its top.
    static constexpr int kModelLinksAbove = 20;
    // Model links in each part of them.
    static constexpr int kModelsPerPart = 100;

    int wholePageProducts = 1;
    int firstProducts = 1;
    int productsPerPart = 1;
    int maxPixelHeight = kMaxPixelHeight;

    // The cut for products of `parameters` table rows each (at least one product in
    // every piece, also for products without parameters).
    static ResultPageLayout forParameters(int parameters);

    bool isWhole(int products) const { return products <= wholePageProducts; }
    // Parts after the first for `products` products (0 for a whole page); numbered 1 on.
    int partCount(int products) const;
    // The products of part `part` (1 on): the index of its first product and its count;
    // a count of 0 when there is no such part.
    struct Range {
        int first = 0;
        int count = 0;
    };
    Range part(int part, int products) const;
};
