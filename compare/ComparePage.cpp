#include "ComparePage.h"

#include "BrowsePages.h"

namespace comparepage {

QString document(const QStringList& headers) {
    QString out = pages::headText();
    out += QStringLiteral("<table id=\"%1\" name=\"%1\" width=\"100%\" cellspacing=\"0\" "
                          "cellpadding=\"2\">")
               .arg(QLatin1String(kTableId));
    out += QStringLiteral("<tr style=\"background-color:#D9D9D9;\">");
    for (const QString& header : headers) {
        out += QStringLiteral("<td>") + pages::escapeHtml(header) + QStringLiteral("</td>");
    }
    out += QStringLiteral("</tr></table>");
    out += QStringLiteral("</body></html>");
    return out;
}

} // namespace comparepage
