/*
 * Builds the block of switches below the show-all button. Each checkbox navigates to
 * "<command>://1" when ticked and "<command>://0" when cleared. switches wraps switchesInner in
 * the div with switchesId, so an update can later replace just the inner markup.
 */
#include "pages/FilterPageSwitches.h"

#include "pages/BrowsePages.h"

namespace pages {
namespace {

QString checkBox(const QString& id, const QString& command, bool checked, const QString& label) {
    return QStringLiteral("<label><input type=\"checkbox\" id=\"%1\" "
                          "onclick=\"javascript:window.location='%2://'+(this.checked?1:0);\"%3 />"
                          "%4</label>")
        .arg(id, command, checked ? QStringLiteral(" checked") : QString(), label);
}

} // namespace

QString switchesId() {
    return QStringLiteral("browseswitches");
}

QString switches(const SwitchesState& state) {
    // In the size of the page's tables, below the button.
    return QStringLiteral("<div id=\"%1\" align=\"center\" style=\"padding:5px;font-size:12px\">")
               .arg(switchesId()) +
           switchesInner(state) + QStringLiteral("</div>");
}

QString switchesInner(const SwitchesState& state) {
    QString out;
    // The fit box appears only when fitting is offered, but the counts box is always there.
    if (state.fitOffered) {
        out += checkBox(QStringLiteral("fitonly"), QStringLiteral("fitonly"), state.fitOnly,
                        QStringLiteral("只看兼容")) +
               QStringLiteral("&nbsp;");
    }
    out += checkBox(QStringLiteral("showcounts"), QStringLiteral("showcounts"), state.counted,
                    QStringLiteral("显示数量"));
    // For example, with heldTo "X" and nothing fitting, the line reads "X。没有兼容的产品。", escaped like
    // any text.
    if (state.fitOffered && state.fitOnly) {
        const QString line = state.nothingFits
                                 ? state.heldTo + QStringLiteral("。没有兼容的产品。")
                                 : state.heldTo;
        out += QStringLiteral("<div id=\"fitline\">%1</div>").arg(escapeHtml(line));
    }
    return out;
}

} // namespace pages
