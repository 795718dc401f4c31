#include "browse/RenewedPage.h"

#include "browse/FirstChoices.h"

#include <optional>

namespace {

// The choice `before` kept among `offered`, or "所有".
QString keptChoice(const std::optional<QString>& before, const QStringList& offered) {
    return before && offered.contains(*before) ? *before : allOption();
}

// Whether the step of row `row` is taken again: it had been taken on `page` (the row after
// it holds a drop-down), or the choice kept in the row is a value.
bool stepTaken(const FilterChoices& page, int row, const std::optional<QString>& kept) {
    return page.selectedValue(row + 1).has_value() || kept.value_or(allOption()) != allOption();
}

} // namespace

RenewedPage renewedPage(ParamDb& db, const CascadeInput& in) {
    const int rowCount = int(in.columns.size()) - 1;
    RenewedPage out;
    if (rowCount < 1) {
        return out;
    }
    out.rows.resize(rowCount);
    RenewedRow& first = out.rows[0];
    first.kind = RenewedRow::Kind::Choices;
    first.choices = firstChoices(db, in.kind, in.columns[1], in.fit, in.counted);
    first.chosen = keptChoice(in.page.selectedValue(1), first.choices.values);

    CascadeInput step = in;
    step.page.values = QList<std::optional<QString>>(rowCount);
    step.page.values[0] = first.chosen;
    for (int row = 1; row < rowCount && stepTaken(in.page, row, step.page.values[row - 1]); ++row) {
        step.changedRow = row;
        const CascadeResult result = cascadeStep(db, step);
        if (result.kind == CascadeResult::Kind::Product) {
            for (int i = 0; i < result.values.size(); ++i) {
                out.rows[result.row - 1 + i].kind = RenewedRow::Kind::Value;
                out.rows[result.row - 1 + i].value = result.values[i];
            }
            break;
        }
        if (result.kind == CascadeResult::Kind::Nothing) {
            break;
        }
        RenewedRow& next = out.rows[row];
        next.kind = RenewedRow::Kind::Choices;
        next.choices = {result.values, result.counts};
        next.chosen = keptChoice(in.page.selectedValue(row + 1), result.values);
        step.page.values[row] = next.chosen;
    }
    return out;
}
