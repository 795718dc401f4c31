#include "pages/FilterPage.h"

#include "pages/BrowsePages.h"
#include "platform/view/PageScripts.h"

#include <QVariantMap>

namespace pages {
namespace {

void appendOptions(QString& out, const QStringList& values, const QString& format) {
    for (const QString& value : values) {
        const QString escaped = escapeHtml(value);
        out += format.arg(escaped, escaped);
    }
}

QList<std::optional<QString>> optionalTexts(const QVariant& list) {
    QList<std::optional<QString>> out;
    for (const QVariant& v : list.toList()) {
        out << optionalText(v);
    }
    return out;
}

} // namespace

QString rowCaptionId(int row) {
    return QStringLiteral("Field%1").arg(row);
}

QString rowSelectId(int row) {
    return QStringLiteral("value%1").arg(row);
}

QString rowAreaId(int row) {
    return QStringLiteral("area%1").arg(row);
}

QString showAllButton() {
    return QStringLiteral("<div align=\"center\" style=\"padding:5px\"><input id=\"showall\" "
                          "onclick=\"javascript:window.location='search://';\" type=\"button\" "
                          "value=\"显示全部产品\" /></div>");
}

QString firstSelect(const QStringList& values) {
    QString out = QStringLiteral("<select name=\"%1\" size=\"1\" id=\"%1\" "
                                 "onchange=\"javascript:window.location='selectchanged://1'\">"
                                 "<option value=\"%2\">%2</option>")
                      .arg(rowSelectId(1), allOption());
    appendOptions(out, values, QStringLiteral("<option value=\"%1\">%2</option>"));
    out += QStringLiteral("</select>");
    return out;
}

QString nextSelect(int row, const QStringList& values) {
    QString out = QStringLiteral("<SELECT size=\"1\" name=\"%1\", id=\"%1\" "
                                 "onchange=\"javascript:window.location=%2\">")
                      .arg(rowSelectId(row), QStringLiteral("'selectchanged://%1'").arg(row));
    out += QStringLiteral("<OPTION VALUE=\"%1\">%1</OPTION>").arg(allOption());
    appendOptions(out, values, QStringLiteral("<OPTION VALUE=\"%1\">%2</OPTION>"));
    out += QStringLiteral("</SELECT>");
    return out;
}

QString filterPage(const QStringList& displayNames, const QString& firstSelectMarkup) {
    QString out = headText();
    out += QStringLiteral("<form>") + parameterTableOpening();
    for (int row = 1; row <= displayNames.size(); ++row) {
        out += rowOpening(row);
        out += QStringLiteral("<td class=\"ltd\" width=\"25%\"><div id=\"");
        out += rowCaptionId(row);
        out += QStringLiteral("\">");
        out += escapeHtml(displayNames[row - 1]);
        out += QStringLiteral("</div></td>");
        if (row == 1) {
            out +=
                QStringLiteral("<td width=\"75%\">") + firstSelectMarkup + QStringLiteral("</td>");
        } else {
            out += QStringLiteral("<td width=\"75%\"><div name=\"%1\" id=\"%1\"></div></td>")
                       .arg(rowAreaId(row));
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table></form>");
    out += showAllButton();
    out += twoButtons();
    out += QStringLiteral("</body></html>");
    return out;
}

std::optional<QString> optionalText(const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

FilterChoices filterChoicesFromState(const QVariant& state) {
    const QVariantMap map = state.toMap();
    FilterChoices choices;
    choices.captions = optionalTexts(map.value(QStringLiteral("captions")));
    choices.values = optionalTexts(map.value(QStringLiteral("values")));
    choices.markup = map.value(QStringLiteral("markup")).toString();
    return choices;
}

QList<PageUpdate> cascadeUpdates(const CascadeResult& step, int rowCount) {
    QList<PageUpdate> updates;
    switch (step.kind) {
    case CascadeResult::Kind::Nothing:
        break;
    case CascadeResult::Kind::Product:
        for (int i = 0; i < step.values.size(); ++i) {
            updates << PageUpdate{rowAreaId(step.row + i), PageUpdate::Kind::Text, step.values[i]};
        }
        break;
    case CascadeResult::Kind::NextChoices:
        updates << PageUpdate{rowAreaId(step.row), PageUpdate::Kind::Markup,
                              nextSelect(step.row, step.values)};
        for (int row = step.row + 1; row <= rowCount; ++row) {
            updates << PageUpdate{rowAreaId(row), PageUpdate::Kind::Markup, QString()};
        }
        break;
    }
    return updates;
}

PageCall applyUpdatesCall(const QList<PageUpdate>& updates, int committedRow) {
    static const QString script =
        pagescript::findElement() + QStringLiteral("function restoreChoices() {\n") +
        restoreChoicesScript() + QStringLiteral("}\n") +
        pagescript::resource(QStringLiteral(":/parvex/FilterPageUpdates.js"));
    QVariantList list;
    for (const PageUpdate& u : updates) {
        list << QVariant(QVariantList{u.id,
                                      u.kind == PageUpdate::Kind::Markup ? QStringLiteral("markup")
                                                                         : QStringLiteral("text"),
                                      u.content});
    }
    return {script, {QVariant(list), committedRow > 0 ? rowSelectId(committedRow) : QString()}};
}

QString restoreChoicesScript() {
    static const QString source =
        pagescript::resource(QStringLiteral(":/parvex/FilterPageRestoreChoices.js"));
    return source;
}

} // namespace pages
