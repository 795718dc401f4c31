#pragma once

#include "browse/CompatRule.h"
#include "browse/FilterQuery.h"

#include <QHash>
#include <QList>
#include <QString>

class ParamDb;

// A product of the configuration list as browsing sees it: its kind, its model and its
// parameters by the columns' stored names.
struct ListedPart {
    QString kind;
    QString model;
    QHash<QString, QString> values;
};

// One rule tying the browsed kind to one listed product.
struct FitTie {
    QString column; // of the browsed kind
    CompatRule::Relation relation = CompatRule::Relation::Same;
    // The browsed kind is the rule's left side (for "in": its value is one of the listed
    // value's parts), else its right side (the listed value is one of its parts).
    bool browsedOnLeft = true;
    QString listedKind;
    QString listedModel;
    QString listedColumn;
    // The listed product's value, blanks around it dropped; empty decides nothing.
    QString listedValue;

    // Whether a browsed product with `value` in `column` passes this tie.
    bool passes(const QString& value) const;

    friend bool operator==(const FitTie&, const FitTie&) = default;
};

// Which products of a kind fit the products of the configuration list: those that every
// rule tying the kind to a listed product lets through, as the list's warnings judge them
// (blanks around values do not count; an empty value, on either side, decides nothing), so
// that a product that fits never brings a warning line to the list.
class ProductFit {
public:
    ProductFit() = default;
    // A rule ties `kind` when one of its sides is `kind` and the other a kind of `listed`;
    // a rule naming `kind` on both sides ties nothing (the browsed product would take the
    // listed one's place).
    ProductFit(const QString& kind, const QList<CompatRule>& rules, const QList<ListedPart>& listed);

    // Some rule ties the kind to a listed product.
    bool tied() const { return !ties_.isEmpty(); }
    const QList<FitTie>& ties() const { return ties_; }

    // The condition on the kind's rows (bound, for "WHERE"), empty when no tie has a value.
    // A statement holding it needs enableFitChecks() on its connection.
    BoundQuery condition() const;
    // Whether a product with these values (by column) fits.
    bool fits(const QHash<QString, QString>& values) const;

    // What the kind is held to, for the user: "与配置单中的 主板 HM-E610S 兼容：CPU插槽 LGA
    // 1166", a listed product a sentence; empty when not tied.
    QString description() const;

    friend bool operator==(const ProductFit&, const ProductFit&) = default;

private:
    QList<FitTie> ties_;
};

// Makes the function of a condition (ProductFit::condition) known to the connection, opening
// it when needed; does nothing for an empty condition.
void enableFitChecks(ParamDb& db, const BoundQuery& condition);
