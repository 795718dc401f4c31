#include "pages/ComparePage.h"

#include "pages/BrowsePages.h"

namespace comparepage {
namespace {

void appendCells(QString& out, const QStringList& texts) {
    for (const QString& text : texts) {
        out += QStringLiteral("<td>") + pages::escapeHtml(text) + QStringLiteral("</td>");
    }
}

} // namespace

QString document(const QStringList& headers, const QList<QStringList>& rows) {
    QString out = pages::headText();
    out += QStringLiteral("<table id=\"%1\" name=\"%1\" width=\"100%\" cellspacing=\"0\" "
                          "cellpadding=\"2\">")
               .arg(QLatin1String(kTableId));
    out += QStringLiteral("<tr style=\"background-color:#D9D9D9;\">");
    appendCells(out, headers);
    out += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        out += QStringLiteral("<tr>");
        appendCells(out, row);
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table>");
    out += QStringLiteral("</body></html>");
    return out;
}

} // namespace comparepage
