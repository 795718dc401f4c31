#include "main/FilterPageSnapshot.h"

#include "platform/view/HtmlView.h"
#include "platform/view/PageScripts.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

// Elements are found the way the page commands name them: the first with the id or name.
const QString kFindElement = pagescript::findElement();

const QString kReadSnapshot =
    kFindElement +
    QStringLiteral(
        "var count = arguments[0], withMarkup = arguments[1];"
        "var captions = [], values = [];"
        "for (var n = 1; n <= count; ++n) {"
        "  var field = find('Field' + n);"
        "  captions.push(field === null ? null : field.textContent);"
        "  var select = find('value' + n);"
        "  values.push(select === null || select.tagName !== 'SELECT' ? null : select.value);"
        "}"
        "var markup = '';"
        "if (withMarkup) {"
        "  document.querySelectorAll('select').forEach(function (select) {"
        "    for (var i = 0; i < select.options.length; ++i) {"
        "      var option = select.options[i];"
        "      if (option.selected) option.setAttribute('selected', 'selected');"
        "      else option.removeAttribute('selected');"
        "    }"
        "  });"
        // The parser made every line end of the page's own text a LF, so a CR in the
        // document comes from a text of the data: written as a reference, it reads back
        // as the CR it is when the markup is loaded again.
        "  markup = document.documentElement.innerHTML.replace(/\\r/g, '&#13;');"
        "}"
        "return {captions: captions, values: values, markup: markup};");

const QString kApplyUpdates =
    kFindElement +
    QStringLiteral("var updates = arguments[0], targets = [];"
                   "var committed = arguments[1] === '' ? null : find(arguments[1]);"
                   "for (var i = 0; i < updates.length; ++i) {"
                   "  var element = find(updates[i][0]);"
                   "  if (element === null) throw new Error('页面上没有元素 ' + updates[i][0]);"
                   "  targets.push(element);"
                   "}"
                   "for (var i = 0; i < updates.length; ++i) {"
                   "  if (updates[i][1] === 'markup') targets[i].innerHTML = updates[i][2];"
                   "  else targets[i].textContent = updates[i][2];"
                   "}"
                   "if (committed !== null && committed.tagName === 'SELECT') {"
                   "  for (var i = 0; i < committed.options.length; ++i)"
                   "    committed.options[i].defaultSelected = committed.options[i].selected;"
                   "}"
                   "return updates.length;");

// Puts every drop-down back to its last committed choice (its default-selected option,
// which the updates of a finished step set): a step that failed leaves the page as it was
// before the user's choice, not the choice without its consequences.
const QString kRestoreChoices = QStringLiteral(
    "document.querySelectorAll('select').forEach(function (select) {"
    "  for (var i = 0; i < select.options.length; ++i) {"
    "    if (select.options[i].defaultSelected) {"
    "      if (select.selectedIndex !== i) select.selectedIndex = i;"
    "      return;"
    "    }"
    "  }"
    "  if (select.options.length > 0 && select.selectedIndex !== 0) select.selectedIndex = 0;"
    "});");

QList<std::optional<QString>> toOptionalTexts(const QVariant& list) {
    QList<std::optional<QString>> out;
    for (const QVariant& v : list.toList()) {
        out << (v.isNull() || !v.isValid() ? std::nullopt : std::optional<QString>(v.toString()));
    }
    return out;
}

} // namespace

FilterChoices FilterPageSnapshot::read(HtmlView& view, const QString& what, int rowCount,
                                       bool withMarkup) {
    const QVariantMap result = view.evaluate(kReadSnapshot, {rowCount, withMarkup}, what).toMap();
    FilterChoices choices;
    choices.captions = toOptionalTexts(result.value(QStringLiteral("captions")));
    choices.values = toOptionalTexts(result.value(QStringLiteral("values")));
    choices.markup = result.value(QStringLiteral("markup")).toString();
    return choices;
}

void applyPageUpdates(HtmlView& view, const QString& what, const QList<PageUpdate>& updates,
                      const QString& committedSelect) {
    if (updates.isEmpty()) {
        return;
    }
    QVariantList list;
    for (const PageUpdate& u : updates) {
        list << QVariant(QVariantList{u.id,
                                      u.kind == PageUpdate::Kind::Markup ? QStringLiteral("markup")
                                                                         : QStringLiteral("text"),
                                      u.content});
    }
    view.evaluate(kApplyUpdates, {QVariant(list), committedSelect}, what);
}

void restoreCommittedChoices(HtmlView& view) {
    view.post(kRestoreChoices);
}
