/*
 * Matches an imported price table against the data's products. listedModels gives the models to
 * look up. matchPriceList then walks the rows below the header and, when there is a kind column,
 * narrows each model's products to the row's kind. It puts each row that has a model into one of
 * matched, unknown, ambiguous or unpriced, writing each refusal as place, "：" and what.
 * parseListedPrice strips currency marks and spreadsheet zeros before calling parsePrice.
 */
#include "listcore/PriceList.h"

#include <QRegularExpression>

namespace {

const QString kSeparator = QStringLiteral("：");

// The kinds holding the products, each once, in order.
QStringList kindsOf(const QList<ProductOfModel>& products) {
    QStringList kinds;
    for (const ProductOfModel& product : products) {
        if (!kinds.contains(product.kind)) {
            kinds << product.kind;
        }
    }
    return kinds;
}

} // namespace

std::optional<Fen> parseListedPrice(const QString& text) {
    // The lazy capture leaves a trailing 元 and blanks outside, so "￥ 1,299 元" gives "1,299".
    static const QRegularExpression marks(
        QStringLiteral("^\\s*(?:[￥¥]|RMB)?\\s*(.*?)\\s*元?\\s*$"));
    // Only two decimals followed by zeros are cut, so "1299.5000" gives "1299.50". "1.9990" is
    // left as it is, and parsePrice refuses it.
    static const QRegularExpression zeros(QStringLiteral("^(\\d+\\.\\d\\d)0+$"));
    QString price = marks.match(text).captured(1);
    if (const QRegularExpressionMatch padded = zeros.match(price); padded.hasMatch()) {
        price = padded.captured(1);
    }
    // Text that does not start with a digit, such as "面议" or "-5", is no price.
    if (price.isEmpty() || !price.at(0).isDigit()) {
        return std::nullopt;
    }
    return parsePrice(price);
}

QSet<QString> listedModels(const PriceTable& table, int modelColumn) {
    QSet<QString> models;
    // Row 0 is the header. A short row yields an empty cell and is left out.
    for (qsizetype i = 1; i < table.size(); ++i) {
        const QString model = table[i].cells.value(modelColumn).trimmed();
        if (!model.isEmpty()) {
            models.insert(model);
        }
    }
    return models;
}

PriceListMatch matchPriceList(const PriceTable& table, const PriceColumns& columns,
                              const QHash<QString, QList<ProductOfModel>>& held,
                              const QDate& today) {
    PriceListMatch match;
    // The place in `matched` of each kind and model, so that a later row replaces it.
    QHash<QPair<QString, QString>, qsizetype> kept;
    for (qsizetype i = 1; i < table.size(); ++i) {
        const PriceTableRow& row = table[i];
        const QString model = row.cells.value(columns.model).trimmed();
        if (model.isEmpty()) {
            continue;
        }
        // Without a kind column the kind is empty, and every product of the model stays in.
        const QString kind = columns.kind >= 0 ? row.cells.value(columns.kind).trimmed() : QString();
        QList<ProductOfModel> products = held.value(model);
        if (columns.kind >= 0) {
            products.removeIf([&](const ProductOfModel& p) { return p.kind != kind; });
        }
        const QString named = kind.isEmpty() ? model : kind + QLatin1Char(' ') + model;
        const QStringList kinds = kindsOf(products);
        if (kinds.isEmpty()) {
            match.unknown << row.place + kSeparator + named;
            continue;
        }
        // Several kinds can remain only without a kind column. The message then reads
        // "place：model（A、B）".
        if (kinds.size() > 1) {
            match.ambiguous << row.place + kSeparator + model + QStringLiteral("（") +
                                   kinds.join(QStringLiteral("、")) + QStringLiteral("）");
            continue;
        }
        const QString priceText = row.cells.value(columns.price);
        const std::optional<Fen> fen = parseListedPrice(priceText);
        if (!fen) {
            match.unpriced << row.cellPlaces.value(columns.price, row.place) + kSeparator +
                                  named + QStringLiteral(" “") + priceText + QStringLiteral("”");
            continue;
        }
        // One kind remains, and the first of its products gives the id.
        const ProductOfModel& product = products.first();
        ShopPrices::Price price{product.kind, product.model, *fen, product.id, today};
        const QPair<QString, QString> key{product.kind, product.model};
        // A later row for the same kind and model overwrites the earlier price in its place, so
        // rows A, B, A′ give [A′, B].
        if (const auto at = kept.constFind(key); at != kept.constEnd()) {
            match.matched[*at] = price;
        } else {
            kept.insert(key, match.matched.size());
            match.matched.append(price);
        }
    }
    return match;
}
