#include "pages/FilterPage.h"

#include "pages/BrowsePages.h"
#include "pages/FilterPageSwitches.h"
#include "platform/view/PageScripts.h"

#include <QLocale>
#include <QVariantMap>

namespace pages {
namespace {

// "1,234": the counts beside the options, grouped by thousands.
QString countText(qint64 count) {
    // The C locale omits group separators by default, and resetting the number options turns them
    // on, so 1234 becomes "1,234".
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(count);
}

// One option; `upper`: the cascade's drop-downs write their tags in capitals.
QString option(bool upper, const QString& value, const QString& text, bool selected) {
    // The value and the shown text are escaped separately, so the value stays the plain value
    // while the text may carry a count.
    const QString escaped = escapeHtml(value);
    const QString shown = escapeHtml(text);
    if (upper) {
        return selected ? QStringLiteral("<OPTION VALUE=\"%1\" SELECTED>%2</OPTION>").arg(escaped, shown)
                        : QStringLiteral("<OPTION VALUE=\"%1\">%2</OPTION>").arg(escaped, shown);
    }
    return selected ? QStringLiteral("<option value=\"%1\" selected>%2</option>").arg(escaped, shown)
                    : QStringLiteral("<option value=\"%1\">%2</option>").arg(escaped, shown);
}

// "所有" and an option per value, the chosen one selected.
QString options(bool upper, const OptionList& list) {
    const GroupedValues& groups = list.groups;
    // Counts are read in parallel with values, index for index, and only when the list of counts
    // is not empty.
    const bool counted = !groups.counts.isEmpty();
    const auto text = [&](const QString& value, qint64 count) {
        return counted ? value + QStringLiteral("（%1）").arg(countText(count)) : value;
    };
    // "所有" is never marked selected. With nothing selected the browser shows the first option, so
    // a choice of none or of "所有" shows "所有".
    QString out = option(upper, allOption(), text(allOption(), groups.total()), false);
    for (qsizetype i = 0; i < groups.values.size(); ++i) {
        const QString& value = groups.values[i];
        // A choice that is not among the values selects no option, which leaves "所有" showing.
        out += option(upper, value, text(value, counted ? groups.counts[i] : 0),
                      list.chosen && *list.chosen != allOption() && *list.chosen == value);
    }
    return out;
}

// The script applying updates, `before` coming first (a part that may end it early).
QString updatesScript(const QString& before) {
    // restoreChoices is defined before `before` and the updates script, so either part can call
    // it.
    return pagescript::findElement() + QStringLiteral("function restoreChoices() {\n") +
           restoreChoicesScript() + QStringLiteral("}\n") + before +
           pagescript::resource(QStringLiteral(":/parvex/FilterPageUpdates.js"));
}

// The updates as the page script takes them.
QVariant updateList(const QList<PageUpdate>& updates) {
    // Each update becomes [id, "markup" or "text", content].
    QVariantList list;
    for (const PageUpdate& u : updates) {
        list << QVariant(QVariantList{u.id,
                                      u.kind == PageUpdate::Kind::Markup ? QStringLiteral("markup")
                                                                         : QStringLiteral("text"),
                                      u.content});
    }
    return QVariant(list);
}

// With no counts and no choice, the options show the bare values and "所有" is first.
OptionList plain(const QStringList& values) {
    return {{values, {}}, std::nullopt};
}

// Null entries become nullopt rather than being dropped, so positions stay aligned with the page's
// rows.
QList<std::optional<QString>> optionalTexts(const QVariant& list) {
    QList<std::optional<QString>> out;
    for (const QVariant& v : list.toList()) {
        out << optionalText(v);
    }
    return out;
}

} // namespace

// For example, row 3 has "Field3", "value3" and "area3".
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
    return firstSelectOf(plain(values));
}

QString firstSelectOf(const OptionList& list) {
    return QStringLiteral("<select name=\"%1\" size=\"1\" id=\"%1\" "
                          "onchange=\"javascript:window.location='selectchanged://1'\">")
               .arg(rowSelectId(1)) +
           firstSelectOptions(list) + QStringLiteral("</select>");
}

QString firstSelectOptions(const OptionList& list) {
    return options(false, list);
}

QString nextSelect(int row, const QStringList& values) {
    return nextSelectOf(row, plain(values));
}

QString nextSelectOf(int row, const OptionList& list) {
    return QStringLiteral("<SELECT size=\"1\" name=\"%1\", id=\"%1\" "
                          "onchange=\"javascript:window.location=%2\">")
               .arg(rowSelectId(row), QStringLiteral("'selectchanged://%1'").arg(row)) +
           options(true, list) + QStringLiteral("</SELECT>");
}

QString filterPage(const QStringList& displayNames, const QString& firstSelectMarkup,
                   const QString& switchesMarkup) {
    QString out = headText();
    out += QStringLiteral("<form>") + parameterTableOpening();
    for (int row = 1; row <= displayNames.size(); ++row) {
        out += rowOpening(row);
        out += QStringLiteral("<td class=\"ltd\" width=\"25%\"><div id=\"");
        out += rowCaptionId(row);
        out += QStringLiteral("\">");
        out += escapeHtml(displayNames[row - 1]);
        out += QStringLiteral("</div></td>");
        // Row 1 gets the markup passed in, and later rows get an empty area with id "area<row>"
        // for the cascade to fill.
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
    out += switchesMarkup;
    out += twoButtons();
    out += QStringLiteral("</body></html>");
    return out;
}

// Null or invalid gives nullopt, and anything else its text, so a number comes back as digits.
std::optional<QString> optionalText(const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

// A missing key gives an invalid value, whose list is empty and whose text is empty, so an empty
// state yields empty choices.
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
        // Value i goes into row step.row + i as text: with step.row 3 and two values, area3 and
        // area4 are filled.
        for (int i = 0; i < step.values.size(); ++i) {
            updates << PageUpdate{rowAreaId(step.row + i), PageUpdate::Kind::Text, step.values[i]};
        }
        break;
    case CascadeResult::Kind::NextChoices:
        // The new drop-down carries counts but no choice, and every later area is emptied so no
        // earlier result is left. For a step at row 2 of 5, area2 gets the drop-down and area3 to
        // area5 are cleared.
        updates << PageUpdate{rowAreaId(step.row), PageUpdate::Kind::Markup,
                              nextSelectOf(step.row, OptionList{{step.values, step.counts}, {}})};
        for (int row = step.row + 1; row <= rowCount; ++row) {
            updates << PageUpdate{rowAreaId(row), PageUpdate::Kind::Markup, QString()};
        }
        break;
    }
    return updates;
}

QList<PageUpdate> renewUpdates(const RenewedPage& renewed, const QString& switchesInner) {
    QList<PageUpdate> updates;
    for (int row = 1; row <= renewed.rows.size(); ++row) {
        const RenewedRow& r = renewed.rows[row - 1];
        const OptionList list{r.choices, r.chosen};
        // Row 1's select already exists, so only its options are replaced inside "value1", which
        // keeps its id and onchange.
        if (row == 1) {
            updates << PageUpdate{rowSelectId(1), PageUpdate::Kind::Markup, firstSelectOptions(list)};
            continue;
        }
        switch (r.kind) {
        case RenewedRow::Kind::Choices:
            updates << PageUpdate{rowAreaId(row), PageUpdate::Kind::Markup, nextSelectOf(row, list)};
            break;
        case RenewedRow::Kind::Value:
            updates << PageUpdate{rowAreaId(row), PageUpdate::Kind::Text, r.value};
            break;
        case RenewedRow::Kind::Empty:
            updates << PageUpdate{rowAreaId(row), PageUpdate::Kind::Markup, QString()};
            break;
        }
    }
    // The switches are renewed last, after every row.
    updates << PageUpdate{switchesId(), PageUpdate::Kind::Markup, switchesInner};
    return updates;
}

PageCall renewCall(const QList<PageUpdate>& updates) {
    // The renew part runs before the updates and may end the script early. The script is built
    // once.
    static const QString script =
        updatesScript(pagescript::resource(QStringLiteral(":/parvex/FilterPageRenew.js")));
    // An empty second argument commits no drop-down.
    return {script, {updateList(updates), QString()}};
}

PageCall applyUpdatesCall(const QList<PageUpdate>& updates, int committedRow) {
    static const QString script = updatesScript(QString());
    // A row of 0 or less commits nothing; row 3 commits "value3".
    return {script, {updateList(updates), committedRow > 0 ? rowSelectId(committedRow) : QString()}};
}

// The resource is read once and shared by every update script.
QString restoreChoicesScript() {
    static const QString source =
        pagescript::resource(QStringLiteral(":/parvex/FilterPageRestoreChoices.js"));
    return source;
}

} // namespace pages
