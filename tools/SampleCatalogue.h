#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// What to make. Zero means "as the catalogue has it".
struct CatalogueOptions {
    int kinds = 0;    // number of product kinds; beyond the hand-written ones more are made
    int products = 0; // products of every kind
    int params = 0;   // parameters of every kind (the columns after "id")
};

// A column of a planned kind and the values its products draw from.
struct ColumnPlan {
    QString name;
    // Every value the column can take.
    QStringList values;
    // The earlier columns (indexes in KindPlan::columns()) whose values decide this
    // column's; empty when the value is drawn from `values` alone.
    QList<qsizetype> follows;
    // For a column that follows others: for each combination of their values, joined by
    // ",", the values a product draws from. The key "*" stands for every combination not
    // listed.
    QHash<QString, QStringList> choices;

    // The values to draw from for a product whose leading columns hold `leaderValues` (in
    // the order of `follows`). Throws std::logic_error when no entry covers them.
    const QStringList& valuesFor(const QStringList& leaderValues) const;
};

// Everything needed to write one product kind: its place in the category tree, its
// table's columns and how its products are made.
struct KindPlan {
    QString group;
    QString table;
    int products = 0;
    // Column 1: the first filter column, with its values and the code each value's
    // models start with.
    ColumnPlan first;
    QStringList codes;
    // Column 2, the model: code + series + number + suffix, the number growing by
    // modelStep from modelBase with every model.
    QStringList modelSeries;
    int modelBase = 0;
    int modelStep = 1;
    QStringList modelSuffixes;
    // Columns 3 on. The variants of one model differ in params[0] and in the columns that
    // follow it.
    QList<ColumnPlan> params;
    std::uint64_t seed = 0;
    // True: the columns are declared without a type, so numbers are stored as numbers.
    // False: they are declared TEXT.
    bool untypedColumns = true;

    // All column names after "id", in table order.
    QStringList columns() const;
    // The column at `index` in columns(): `first` or one of `params`. The model column
    // has no plan of its own; asking for it throws std::logic_error.
    const ColumnPlan& column(qsizetype index) const;
};

// The sample catalogue: the product kinds to write, in the order of the category tree.
class SampleCatalogue {
public:
    static constexpr const char* modelColumn = "型号";

    explicit SampleCatalogue(const CatalogueOptions& options = {});

    const QList<KindPlan>& kinds() const { return kinds_; }
    // The lines of the category file: each group at level 0, followed by its kinds
    // indented by one TAB.
    QStringList categoryLines() const;
    // The lines of the compatibility rules file: which parameters of two kinds must agree
    // (a processor's socket and the board's, the memory type of module and board, the
    // board's size and what the case takes). Only rules whose kinds the catalogue has.
    QStringList compatLines() const;

private:
    QList<KindPlan> kinds_;
};
