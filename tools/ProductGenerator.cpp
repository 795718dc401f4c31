#include "tools/ProductGenerator.h"

#include "tools/Prng.h"

#include <algorithm>

namespace {

// About one model in five comes in variants.
int familySize(Prng& prng) {
    const int roll = prng.below(100);
    return roll < 80 ? 1 : roll < 94 ? 2 : 3;
}

// The value of `column` for a product whose values so far are `values` (in columns()
// order): drawn from what the columns it follows allow.
const QString& draw(const ColumnPlan& column, const QStringList& values, Prng& prng) {
    QStringList leaderValues;
    for (qsizetype leader : column.follows) {
        leaderValues.append(values[leader]);
    }
    const QStringList& choices = column.valuesFor(leaderValues);
    return choices[prng.below(int(choices.size()))];
}

// For each parameter: whether it follows the first parameter, directly or through others,
// and so changes between the variants of a model.
QList<bool> followersOfFirst(const KindPlan& kind) {
    QList<bool> follows(kind.params.size(), false);
    for (qsizetype p = 1; p < kind.params.size(); ++p) {
        for (qsizetype leader : kind.params[p].follows) {
            follows[p] = follows[p] || leader == 2 || (leader > 2 && follows[leader - 2]);
        }
    }
    return follows;
}

} // namespace

void generateProducts(const KindPlan& kind, const ProductSink& sink) {
    Prng prng(kind.seed);
    const qsizetype variantChoices = kind.params.isEmpty() ? 1 : kind.params[0].values.size();
    const QList<bool> withVariant = followersOfFirst(kind);
    QStringList values(2 + kind.params.size());
    qint64 id = 1;
    for (qint64 model = 0; id <= kind.products; ++model) {
        const int maker = prng.below(int(kind.first.values.size()));
        values[0] = kind.first.values[maker];
        values[1] = kind.codes[maker] + kind.modelSeries[prng.below(int(kind.modelSeries.size()))] +
                    QString::number(kind.modelBase + model * kind.modelStep) +
                    kind.modelSuffixes[prng.below(int(kind.modelSuffixes.size()))];
        const qsizetype firstChoice = prng.below(int(variantChoices));
        for (qsizetype p = 0; p < kind.params.size(); ++p) {
            values[2 + p] =
                p == 0 ? kind.params[0].values[firstChoice] : draw(kind.params[p], values, prng);
        }

        const qint64 variants =
            std::min<qint64>({familySize(prng), variantChoices, kind.products - id + 1});
        for (qint64 v = 0; v < variants; ++v) {
            if (v > 0) {
                values[2] = kind.params[0].values[(firstChoice + v) % variantChoices];
                for (qsizetype p = 1; p < kind.params.size(); ++p) {
                    if (withVariant[p]) {
                        values[2 + p] = draw(kind.params[p], values, prng);
                    }
                }
            }
            sink(id++, values);
        }
    }
}
