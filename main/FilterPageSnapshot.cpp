/*
 * Reads the filter page's state map into FilterChoices and drives the page through scripts posted
 * to the HtmlView. applyPageUpdates packs each PageUpdate into a plain list that kApplyUpdates
 * reads as arguments[0], so one step is one post and one answer. restoreCommittedChoices posts
 * only the drop-down reset that the same script runs when an element is missing.
 */
#include "main/FilterPageSnapshot.h"

#include "platform/text/ErrorTexts.h"
#include "platform/view/HtmlView.h"
#include "platform/view/PageScripts.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

// Elements are found the way the page commands name them: the first with the id or name.
const QString kFindElement = pagescript::findElement();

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

// Runs in two passes: first it resolves every id and throws before writing anything, then it
// writes each element. Finally it makes the selected options of the committed drop-down its
// default ones, which is the state kRestoreChoices returns to. arguments[1] is the committed id,
// and '' commits nothing.
const QString kApplyUpdates =
    kFindElement + QStringLiteral("function restoreChoices() {") + kRestoreChoices +
    QStringLiteral("}") +
    QStringLiteral("var updates = arguments[0], targets = [];"
                   "var committed = arguments[1] === '' ? null : find(arguments[1]);"
                   "for (var i = 0; i < updates.length; ++i) {"
                   "  var element = find(updates[i][0]);"
                   "  if (element === null) {"
                   "    restoreChoices();"
                   "    throw new Error('页面上没有元素 ' + updates[i][0]);"
                   "  }"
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

// A null or invalid entry becomes nullopt in place, so positions stay aligned with the page's
// rows. A value that is not a list gives an empty list.
QList<std::optional<QString>> toOptionalTexts(const QVariant& list) {
    QList<std::optional<QString>> out;
    for (const QVariant& v : list.toList()) {
        out << (v.isNull() || !v.isValid() ? std::nullopt : std::optional<QString>(v.toString()));
    }
    return out;
}

} // namespace

// Missing keys give empty lists and empty markup, not an error.
FilterChoices filterChoicesFromState(const QVariant& state) {
    const QVariantMap map = state.toMap();
    FilterChoices choices;
    choices.captions = toOptionalTexts(map.value(QStringLiteral("captions")));
    choices.values = toOptionalTexts(map.value(QStringLiteral("values")));
    choices.markup = map.value(QStringLiteral("markup")).toString();
    return choices;
}

void applyPageUpdates(HtmlView& view, const QString& what, const QList<PageUpdate>& updates,
                      const QString& committedSelect,
                      std::function<void(const QString& error)> failed) {
    // With no updates nothing is posted, so the drop-down named by committedSelect is not
    // committed either.
    if (updates.isEmpty()) {
        return;
    }
    QVariantList list;
    for (const PageUpdate& u : updates) {
        // Each update becomes [id, "markup" or "text", content], the order in which the script
        // reads updates[i][0..2]. Any kind but Markup is written as text.
        list << QVariant(QVariantList{u.id,
                                      u.kind == PageUpdate::Kind::Markup ? QStringLiteral("markup")
                                                                         : QStringLiteral("text"),
                                      u.content});
    }
    view.post(
        kApplyUpdates, {QVariant(list), committedSelect},
        [failed = std::move(failed)](const QVariant&, const QString& error) {
            // A renderer that ended is told by the view itself, once.
            if (!error.isEmpty() && failed &&
                !error.startsWith(errortext::rendererEnded(QString()))) {
                failed(error);
            }
        },
        what);
}

void restoreCommittedChoices(HtmlView& view) {
    // Posted without a callback, so the result and any error of the reset are not reported.
    view.post(kRestoreChoices);
}
