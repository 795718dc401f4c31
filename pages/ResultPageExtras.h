#pragma once

#include <QString>
#include <QStringList>

// What the result page of the filter page's "显示全部产品" has beyond its tables, so that it
// is no dead end: the link "返回" at its top and bottom (back to the filter page with its
// choices), each product's own "添加到配置单" and "参数比较" (commands naming the product by
// its position in the result, "AddToList://<n>" and "AddToCompare://<n>"), and for many
// products the models as links at the top, each to its table. The models' links stand in a
// box that asks for them a part at a time as it scrolls (ResultPageModels.js), so a page
// never holds them all; its parts are served after the page's parts of tables.
namespace pages {

struct ResultPageExtras {
    bool backLinks = false;
    bool productCommands = false;
    // Products whose models are links (0: no links).
    int modelLinks = 0;
    // The part number of the first part of links (after the parts of tables).
    int firstModelPart = 1;
    // Links in each part.
    int modelsPerPart = 1;
};

// Before the tables: the style of the extras, the top "返回" and the box of model links;
// nothing for a page without extras.
QString resultPageTop(const ResultPageExtras& extras);
// After the page's own two buttons: the bottom "返回" and the script of the model links.
QString resultPageBottom(const ResultPageExtras& extras);
// A product's own commands, under its table (product `index` of the result, from 0).
QString productCommands(int index);
// A part of model links: the models of products first, first + 1, ... as links to their
// tables; an empty model shows as "（无型号）".
QString modelLinks(const QStringList& models, int first);

// The script of the box of model links.
QString resultPageModels();

} // namespace pages
