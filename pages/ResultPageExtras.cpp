/*
 * Builds the markup of a result page's extras: the top with its print-hiding style, the back link
 * and the empty box of model links; the bottom with a second back link and the model links'
 * script; each product's two command buttons; and the links of one part of models. The models'
 * script is read from the resources once and kept in a static.
 */
#include "pages/ResultPageExtras.h"

#include "pages/BrowsePages.h"

#include "platform/view/PageScripts.h"

namespace pages {

namespace {

QString backLink() {
    return QStringLiteral("<div class=\"pvx-back\"><a href=\"goback://\">返回</a></div>");
}

} // namespace

QString resultPageModels() {
    static const QString source =
        pagescript::resource(QStringLiteral(":/parvex/ResultPageModels.js"));
    return source;
}

QString resultPageTop(const ResultPageExtras& extras) {
    // With no extra, no style is added either, and resultPageBottom adds nothing then too, as both
    // of its parts need an extra.
    if (!extras.backLinks && !extras.productCommands && extras.modelLinks <= 0) {
        return {};
    }
    // Links and buttons are for the screen; a printout shows the tables alone.
    QString out = QStringLiteral(
        "<style>.pvx-back{margin:4px 0;font-size:12px}"
        ".pvx-product-commands{text-align:right;margin-top:2px}"
        "#pvx-models{position:relative;height:100px;overflow-y:auto;margin:4px 0;"
        "border:solid 1px #999;font-size:12px;font-family:宋体}"
        "#pvx-models a{position:absolute;width:152px;padding-left:4px;overflow:hidden;"
        "white-space:nowrap;text-overflow:ellipsis;line-height:20px}"
        "@media print{.pvx-back,.pvx-product-commands,#pvx-models{display:none}}</style>");
    if (extras.backLinks) {
        out += backLink();
    }
    if (extras.modelLinks > 0) {
        // The box starts empty; its attributes give the script the number of links, the part
        // number of the first part of links and the links per part.
        out += QStringLiteral("<div id=\"pvx-models\" data-count=\"%1\" data-first-part=\"%2\" "
                              "data-per-part=\"%3\"></div>")
                   .arg(extras.modelLinks)
                   .arg(extras.firstModelPart)
                   .arg(extras.modelsPerPart);
    }
    return out;
}

QString resultPageBottom(const ResultPageExtras& extras) {
    QString out;
    if (extras.backLinks) {
        out += backLink();
    }
    if (extras.modelLinks > 0) {
        out += QStringLiteral("<script>") + resultPageModels() + QStringLiteral("</script>");
    }
    return out;
}

QString productCommands(int index) {
    // %1 appears in both addresses, so one arg fills both; parsePageCommand reads them, with or
    // without a trailing slash, as AddToList or AddToCompare of this index.
    return QStringLiteral("<div class=\"pvx-product-commands\"><input "
                          "onclick=\"javascript:window.location='AddToList://%1';\" "
                          "type=\"button\" value=\"添加到配置单\" />&nbsp;<input "
                          "onclick=\"javascript:window.location='AddToCompare://%1';\" "
                          "type=\"button\" value=\"参数比较\" /></div>")
        .arg(index);
}

QString modelLinks(const QStringList& models, int first) {
    QString out;
    for (int i = 0; i < models.size(); ++i) {
        const QString shown =
            models[i].isEmpty() ? QStringLiteral("（无型号）") : escapeHtml(models[i]);
        // The int fills %1 first, then the text fills both %2; with first 40 and three models the
        // links carry data-product 40, 41 and 42.
        out += QStringLiteral("<a href=\"#\" data-product=\"%1\" title=\"%2\">%2</a>")
                   .arg(first + i)
                   .arg(shown);
    }
    return out;
}

} // namespace pages
