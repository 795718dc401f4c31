/*
 * Turns the hand-written kind descriptions and, past them, made-up extra kinds into the KindPlan
 * list that product generation and the data writer read. The SampleCatalogue constructor checks
 * the option ranges. Then, for each kind, it seeds a Prng from kCatalogueSeed plus the kind's
 * index, plans the kind with planHandWritten or planExtra, and stores one more draw as the kind's
 * seed. It then checks the kind's names, its following columns and that its table is new. Each
 * kind draws only from its own Prng, so how many draws one kind makes never shifts another kind's
 * values.
 */
#include "tools/SampleCatalogue.h"

#include "tools/KindTable.h"
#include "tools/Prng.h"
#include "tools/SqlNames.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Base seed: kind i's Prng is seeded from one draw of a Prng seeded with this value plus i.
constexpr std::uint64_t kCatalogueSeed = 20100601;
// Upper bounds that the constructor checks through checkRange; a zero option skips the check and
// means the default.
constexpr int kMaxKinds = 10000;
constexpr int kMaxProducts = 10000000;
// Parameters count every column after "id", so the lower bound of 2 keeps room for the first
// column and the model, and fitParams never gets a negative count.
constexpr int kMaxParams = 1000;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Descriptions list their values separated by '|'.
QStringList split(const char* utf8) {
    return text(utf8).split(QLatin1Char('|'));
}

// A plain column: its values only, with no follows and no choices.
ColumnPlan column(const ParamDesc& desc) {
    return {text(desc.name), split(desc.values), {}, {}};
}

// The index in columns() of the column `name` that a parameter of `kind` follows: the
// first column or a parameter before it.
qsizetype leaderIndex(const KindPlan& kind, const QString& name) {
    if (name == kind.first.name) {
        return 0;
    }
    for (qsizetype i = 0; i < kind.params.size(); ++i) {
        if (kind.params[i].name == name) {
            // Plus 2 because columns() puts the first column and the model ahead of params, so the
            // model (index 1) can never be a leader.
            return 2 + i;
        }
    }
    // kind.params holds only the parameters planned so far, so naming a later parameter or an
    // unknown one ends up here.
    throw std::logic_error("no earlier column " + name.toStdString() + " to follow");
}

// A parameter whose values come from earlier columns of `kind` (see ParamDesc).
ColumnPlan followingColumn(const ParamDesc& desc, const KindPlan& kind) {
    ColumnPlan plan{text(desc.name), {}, {}, {}};
    const std::string name = plan.name.toStdString();
    // `follows` is a comma-separated list of leader names, kept in the order given; valuesFor
    // joins leader values in that same order.
    for (const QString& leader : text(desc.follows).split(QLatin1Char(','))) {
        plan.follows.append(leaderIndex(kind, leader));
    }
    // Each entry reads "key=choice;choice...". For a column following two leaders, "X,8GB=a;b"
    // gives the combination X with 8GB the choices a and b.
    for (const QString& entry : split(desc.values)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const QString key = entry.left(eq);
        // A key other than "*" needs exactly one value per leader, so its comma count plus one
        // must equal the number of leaders: one leader means no comma, two leaders mean one.
        if (eq < 0 ||
            (key != QLatin1String("*") && key.count(QLatin1Char(',')) + 1 != plan.follows.size())) {
            throw std::logic_error("the entry " + entry.toStdString() + " of " + name +
                                   " does not name one value of each column it follows");
        }
        if (plan.choices.contains(key)) {
            throw std::logic_error(name + " lists " + key.toStdString() + " twice");
        }
        const QStringList choices = entry.mid(eq + 1).split(QLatin1Char(';'));
        plan.choices.insert(key, choices);
        // values becomes the union of every entry's choices, each kept once in first-seen order,
        // so the column still lists every value it can take.
        for (const QString& choice : choices) {
            if (!plan.values.contains(choice)) {
                plan.values.append(choice);
            }
        }
    }
    return plan;
}

// The combinations of values that the columns `leaders` hold together in some product of
// `kind`, each as the values joined by ",". Walks through every choice of the leaders and
// of the columns they follow in turn.
QSet<QString> combinations(const KindPlan& kind, const QList<qsizetype>& leaders) {
    // Collects every column the leaders depend on, directly or through other followers; the loop
    // runs over the list while it grows, so chains of any depth are reached.
    QList<qsizetype> involved = leaders;
    for (qsizetype i = 0; i < involved.size(); ++i) {
        for (qsizetype leader : kind.column(involved[i]).follows) {
            if (!involved.contains(leader)) {
                involved.append(leader);
            }
        }
    }
    // Sorting by index gives column order, and a column only follows earlier columns, so the walk
    // always holds a column's leader values before it reaches that column.
    std::sort(involved.begin(), involved.end());

    QHash<qsizetype, QString> held;
    QSet<QString> found;
    const auto valuesOf = [&](const QList<qsizetype>& columns) {
        QStringList values;
        for (qsizetype c : columns) {
            values.append(held.value(c));
        }
        return values;
    };
    // Depth-first over the involved columns, giving each one every value its held leaders allow.
    // At the end, it records only the requested leaders' values. The work grows with the product
    // of the value counts.
    std::function<void(qsizetype)> walk = [&](qsizetype at) {
        if (at == involved.size()) {
            found.insert(valuesOf(leaders).join(QLatin1Char(',')));
            return;
        }
        const ColumnPlan& column = kind.column(involved[at]);
        // valuesFor throws for an uncovered combination; checkFollowers goes through the
        // parameters in order, so every involved follower was checked before this one.
        for (const QString& value : column.valuesFor(valuesOf(column.follows))) {
            held.insert(involved[at], value);
            walk(at + 1);
        }
    };
    walk(0);
    return found;
}

// Every parameter that follows others has values for each combination of theirs that a
// product can have, and for no other; the first parameter follows nothing.
void checkFollowers(const KindPlan& kind) {
    for (qsizetype p = 0; p < kind.params.size(); ++p) {
        const ColumnPlan& column = kind.params[p];
        if (column.follows.isEmpty()) {
            continue;
        }
        const std::string name = kind.table.toStdString() + " " + column.name.toStdString();
        // params[0] is the column in which a model's variants differ, so it may not depend on
        // other columns.
        if (p == 0) {
            throw std::logic_error(name + " varies between variants and cannot follow others");
        }
        const QSet<QString> possible = combinations(kind, column.follows);
        bool restUsed = false;
        // Every combination a product can reach needs its own entry or the "*" entry; restUsed
        // records that "*" actually covered one.
        for (const QString& key : possible) {
            if (!column.choices.contains(key)) {
                if (!column.choices.contains(QStringLiteral("*"))) {
                    throw std::logic_error(name + " has no values for " + key.toStdString());
                }
                restUsed = true;
            }
        }
        for (auto it = column.choices.cbegin(); it != column.choices.cend(); ++it) {
            // The converse: each listed key must be reachable, and "*" must cover at least one
            // unlisted combination. With a leader holding X and Y, the choices {X, *} pass,
            // because Y uses "*". The choices {X, Y, *} throw, because "*" covers nothing.
            if (it.key() == QLatin1String("*") ? !restUsed : !possible.contains(it.key())) {
                throw std::logic_error(name + " lists " + it.key().toStdString() +
                                       ", which no product has");
            }
        }
    }
}

// The model code of a maker named in a description, looked up in makers(); an unknown name throws.
QString makerCode(const QString& name) {
    for (const MakerDesc& maker : makers()) {
        if (text(maker.name) == name) {
            return text(maker.code);
        }
    }
    throw std::logic_error("no model code for the maker " + name.toStdString());
}

// Works from the end, swapping each position with one that prng.below picks among it and those
// before it, so it takes size - 1 draws in a fixed order.
template <typename T> void shuffle(QList<T>& list, Prng& prng) {
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        list.swapItemsAt(i, prng.below(int(i + 1)));
    }
}

// Every call shuffles a new copy of the generic parameters and so consumes draws from `prng`.
QList<ColumnPlan> genericColumns(Prng& prng) {
    QList<ColumnPlan> pool;
    for (const ParamDesc& desc : genericParams()) {
        pool.append(column(desc));
    }
    shuffle(pool, prng);
    return pool;
}

// Cuts `params` to `wanted` columns, or adds columns from `pool` whose names the kind
// does not have yet, and numbered ones when the pool runs out.
void fitParams(KindPlan& kind, qsizetype wanted, const QList<ColumnPlan>& pool) {
    // Cutting drops columns from the end, so the common parameters appended last go before the
    // kind's own ones.
    if (kind.params.size() >= wanted) {
        kind.params.resize(wanted);
        return;
    }
    // The first column and the model count as taken too, so no added parameter repeats their
    // names.
    QSet<QString> taken;
    for (const QString& name : kind.columns()) {
        taken.insert(name);
    }
    for (const ColumnPlan& candidate : pool) {
        if (kind.params.size() == wanted) {
            return;
        }
        if (!taken.contains(candidate.name)) {
            kind.params.append(candidate);
            taken.insert(candidate.name);
        }
    }
    const QStringList extraValues = {QStringLiteral("规格一"), QStringLiteral("规格二"),
                                     QStringLiteral("规格三"), QStringLiteral("规格四")};
    // Numbers start at 1 and skip names already taken. With wanted 5, two params and one unused
    // pool column, 扩展规格1 and 扩展规格2 are added.
    for (int n = 1; kind.params.size() < wanted; ++n) {
        const QString name = QStringLiteral("扩展规格%1").arg(n);
        if (!taken.contains(name)) {
            kind.params.append({name, extraValues, {}, {}});
        }
    }
}

// Each entry is either a maker's name, whose code comes from makers(), or "value=code".
// first.values and codes stay aligned by index.
void setFirstValues(KindPlan& kind, const char* firstColumn, const char* desc) {
    kind.first.name = text(firstColumn);
    for (const QString& entry : split(desc)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        kind.first.values.append(eq < 0 ? entry : entry.left(eq));
        kind.codes.append(eq < 0 ? makerCode(entry) : entry.mid(eq + 1));
    }
}

// Parameters are planned in description order, so a following parameter can name only the first
// column or parameters listed before it. The common parameters come after the kind's own.
KindPlan planHandWritten(const KindDesc& desc, const CatalogueOptions& options, Prng& prng) {
    KindPlan kind;
    kind.group = text(desc.group);
    kind.table = text(desc.name);
    // A products option overrides the kind's own count for every kind.
    kind.products = options.products > 0 ? options.products : desc.products;
    setFirstValues(kind, desc.firstColumn, desc.firstValues);
    kind.modelSeries = split(desc.model.series);
    kind.modelBase = desc.model.base;
    kind.modelStep = desc.model.step;
    kind.modelSuffixes = split(desc.model.suffixes);
    kind.untypedColumns = !desc.textColumns;
    for (const ParamDesc& param : desc.params) {
        kind.params.append(param.follows != nullptr ? followingColumn(param, kind) : column(param));
    }
    for (const ParamDesc& param : commonParams()) {
        kind.params.append(column(param));
    }
    if (options.params > 0) {
        // The option counts every column after "id", so 2 is subtracted for the first column and
        // the model. The Prng is drawn from here only when the option is given.
        fitParams(kind, options.params - 2, genericColumns(prng));
    }
    return kind;
}

// The name of the extra kind `n` (0, 1, ...): the plain names first, then each
// qualified by one word after the other, then numbered.
QString extraKindName(int n) {
    const int plain = int(extraKinds().size());
    const int qualifiers = int(kindQualifiers().size());
    const QString base = text(extraKinds()[n % plain].name);
    const int round = n / plain;
    if (round == 0) {
        return base;
    }
    const int cycle = (round - 1) / qualifiers;
    QString name = text(kindQualifiers()[(round - 1) % qualifiers]) + base;
    if (cycle > 0) {
        name += QString::number(cycle + 1);
    }
    return name;
}

KindPlan planExtra(int n, const CatalogueOptions& options, Prng& prng) {
    // Chooses the description by n modulo the plain count, the same base that extraKindName uses,
    // so the group and series match the name.
    const ExtraKindDesc& desc = extraKinds()[n % extraKinds().size()];
    KindPlan kind;
    kind.group = text(desc.group);
    kind.table = extraKindName(n);
    // The ternary draws a product count only when no option is given, so the option changes the
    // draws that follow.
    kind.products = options.products > 0 ? options.products : prng.between(30, 300);

    QList<qsizetype> makerOrder;
    for (qsizetype i = 0; i < qsizetype(makers().size()); ++i) {
        makerOrder.append(i);
    }
    shuffle(makerOrder, prng);
    kind.first.name = QStringLiteral("品牌");
    // Takes the first 4 to 7 makers of the shuffled order, each with its own code, so these kinds
    // differ in their makers.
    for (qsizetype i = 0, count = prng.between(4, 7); i < count; ++i) {
        kind.first.values.append(text(makers()[makerOrder[i]].name));
        kind.codes.append(text(makers()[makerOrder[i]].code));
    }
    kind.modelSeries = {QLatin1Char('-') + text(desc.series)};
    kind.modelBase = 100 * prng.between(1, 9);
    kind.modelStep = prng.between(1, 5);
    kind.modelSuffixes = {QString(), QStringLiteral("A"), QStringLiteral("S"),
                          QStringLiteral(" Pro")};

    // A params option also counts the first column and the model, hence the minus 2 below.
    const int params = options.params > 0 ? options.params : prng.between(15, 30);
    fitParams(kind, params - 2, genericColumns(prng));
    return kind;
}

// The table and every column name must pass canStandBare. Column names must also be unique and
// differ from "id", the key each product is written with.
void checkNames(const KindPlan& kind) {
    QSet<QString> seen;
    const QStringList names = QStringList{kind.table} + kind.columns();
    for (const QString& name : names) {
        if (!canStandBare(name)) {
            throw std::logic_error("the name " + name.toStdString() +
                                   " cannot stand bare in a statement");
        }
    }
    for (const QString& name : kind.columns()) {
        if (name == QLatin1String("id") || seen.contains(name)) {
            throw std::logic_error("the column " + name.toStdString() + " of " +
                                   kind.table.toStdString() + " is not unique");
        }
        seen.insert(name);
    }
}

void checkRange(const char* what, int value, int low, int high) {
    // Zero is let through because it means "as the catalogue has it".
    if (value != 0 && (value < low || value > high)) {
        throw std::invalid_argument(std::string(what) + " must be between " + std::to_string(low) +
                                    " and " + std::to_string(high));
    }
}

} // namespace

// Index 0 is the first column and index 1 the model; index 2 + i is params[i]. These are the
// indexes that `follows` holds.
QStringList KindPlan::columns() const {
    QStringList names = {first.name, QString::fromUtf8(SampleCatalogue::modelColumn)};
    for (const ColumnPlan& param : params) {
        names.append(param.name);
    }
    return names;
}

const ColumnPlan& KindPlan::column(qsizetype index) const {
    if (index == 0) {
        return first;
    }
    if (index < 2 || index - 2 >= params.size()) {
        throw std::logic_error("no plan for column " + std::to_string(index));
    }
    return params[index - 2];
}

// An exact key is tried first, then "*". With follows [0, 3] and leader values X and 8GB, the key
// looked up is "X,8GB".
const QStringList& ColumnPlan::valuesFor(const QStringList& leaderValues) const {
    if (follows.isEmpty()) {
        return values;
    }
    const auto found = choices.constFind(leaderValues.join(QLatin1Char(',')));
    if (found != choices.cend()) {
        return *found;
    }
    const auto rest = choices.constFind(QStringLiteral("*"));
    if (rest != choices.cend()) {
        return *rest;
    }
    throw std::logic_error(name.toStdString() + " has no values for " +
                           leaderValues.join(QLatin1Char(',')).toStdString());
}

SampleCatalogue::SampleCatalogue(const CatalogueOptions& options) {
    checkRange("the number of kinds", options.kinds, 1, kMaxKinds);
    checkRange("the number of products", options.products, 1, kMaxProducts);
    checkRange("the number of parameters", options.params, 2, kMaxParams);

    const int handWritten = int(handWrittenKinds().size());
    const int count = options.kinds > 0 ? options.kinds : handWritten;
    QSet<QString> tables;
    for (int i = 0; i < count; ++i) {
        // Seeding from base plus i directly would give neighbouring kinds neighbouring seeds; a
        // draw from that Prng gives the seed instead.
        const std::uint64_t seed = Prng(kCatalogueSeed + std::uint64_t(i)).next();
        Prng prng(seed);
        // Extra kinds are numbered from 0 after the hand-written ones, which keeps extraKindName
        // and planExtra in step.
        KindPlan kind = i < handWritten ? planHandWritten(handWrittenKinds()[i], options, prng)
                                        : planExtra(i - handWritten, options, prng);
        // Taken after planning, so the product seed depends on every draw that planning made.
        kind.seed = prng.next();
        // Any failed check throws std::logic_error out of the constructor, so no partly built
        // catalogue is left.
        checkNames(kind);
        checkFollowers(kind);
        if (tables.contains(kind.table)) {
            throw std::logic_error("the kind " + kind.table.toStdString() + " comes twice");
        }
        tables.insert(kind.table);
        kinds_.append(kind);
    }
}

// Groups appear in the order their first kind appears; each group then lists all its kinds in
// catalogue order, even when they are not next to each other.
QStringList SampleCatalogue::categoryLines() const {
    QStringList groups;
    for (const KindPlan& kind : kinds_) {
        if (!groups.contains(kind.group)) {
            groups.append(kind.group);
        }
    }
    QStringList lines;
    for (const QString& group : groups) {
        lines.append(group);
        for (const KindPlan& kind : kinds_) {
            if (kind.group == group) {
                lines.append(QLatin1Char('\t') + kind.table);
            }
        }
    }
    return lines;
}

QStringList SampleCatalogue::compatLines() const {
    struct Rule {
        const char* leftKind;
        const char* line;
        const char* rightKind;
    };
    // The hand-written kinds' values are made to meet: a processor's 接口类型 names the same
    // sockets as a board's CPU插槽, a module's 内存类型 the board's, and a case's 适用主板
    // lists board sizes with "/". Each kind holds values that fit and values that do not.
    static const Rule rules[] = {
        {"处理器", "处理器.接口类型 = 主板.CPU插槽", "主板"},
        {"内存", "内存.内存类型 = 主板.内存类型", "主板"},
        {"主板", "主板.主板板型 in 机箱.适用主板", "机箱"},
    };
    QSet<QString> tables;
    for (const KindPlan& kind : kinds_) {
        tables.insert(kind.table);
    }
    // The explanatory header line is always written, even when no rule applies.
    QStringList lines{QStringLiteral("# 兼容规则：种类.参数 = 种类.参数，或 种类.参数 in 种类.参数")};
    for (const Rule& rule : rules) {
        // A rule is written only when the catalogue has both its kinds; a small --kinds count can
        // drop some or all of them.
        if (tables.contains(QString::fromUtf8(rule.leftKind)) &&
            tables.contains(QString::fromUtf8(rule.rightKind))) {
            lines.append(QString::fromUtf8(rule.line));
        }
    }
    return lines;
}
