/*
 * Judges whether products of a browsed kind are compatible with the products already on the
 * configuration list. The constructor turns each rule linking the browsed kind to a listed kind
 * into a FitTie that carries the listed value. condition() makes those ties a WHERE clause calling
 * the SQL function parvex_fits, while fits() applies the same checks in C++ to values already
 * read. enableFitChecks must run on the connection before a statement holding the condition is
 * prepared. description() sums the ties up for the user.
 */
#include "browse/ProductFit.h"

#include "platform/db/ParamDb.h"
#include "platform/text/GbkCodec.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// How a browsed value is held to a listed one, as the SQL function's first argument.
enum class Check { Same = 0, BrowsedInListed = 1, ListedInBrowsed = 2 };

// Any relation other than Same is treated as containment, and the rule's left side decides which
// value must be a part of the other.
Check checkOf(const FitTie& tie) {
    if (tie.relation == CompatRule::Relation::Same) {
        return Check::Same;
    }
    return tie.browsedOnLeft ? Check::BrowsedInListed : Check::ListedInBrowsed;
}

// Whether the browsed value (blanks around it not counting) passes the check.
bool passes(Check check, const QString& browsedValue, const QString& listedValue) {
    const QString value = browsedValue.trimmed();
    // A blank browsed value passes every check, so a product whose column is empty is never
    // filtered out.
    if (value.isEmpty()) {
        return true;
    }
    switch (check) {
    case Check::Same:
        return valuesAgree(CompatRule::Relation::Same, value, listedValue);
    case Check::BrowsedInListed:
        return valuesAgree(CompatRule::Relation::OneOf, value, listedValue);
    case Check::ListedInBrowsed:
        // The arguments are swapped, so the listed value is tested as one of the browsed value's
        // parts.
        return valuesAgree(CompatRule::Relation::OneOf, listedValue, value);
    }
    // Reached only for a check number outside the three defined ones.
    return false;
}

const ListedPart* listedOfKind(const QList<ListedPart>& listed, const QString& kind) {
    for (const ListedPart& part : listed) {
        // The first listed product of the kind is taken; later listed products of the same kind
        // add no ties.
        if (part.kind == kind) {
            return &part;
        }
    }
    return nullptr;
}

FitTie tieOf(const QString& column, const CompatRule& rule, bool browsedOnLeft,
             const ListedPart& part, const QString& listedColumn) {
    // The listed value is trimmed here once, so condition(), fits() and description() all see it
    // without surrounding blanks.
    return {column,       rule.relation, browsedOnLeft, part.kind, part.model, listedColumn,
            part.values.value(listedColumn).trimmed()};
}

// The SQL function parvex_fits(check, value, listed): 1 when the value passes. Products
// share few values of a tied column, so each statement keeps its verdicts by value bytes.
using Verdicts = QHash<QByteArray, bool>;

void fitsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto check = Check(sqlite3_value_int(argv[0]));
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // A NULL cell becomes an empty byte array. It decodes to an empty value, which passes.
    const QByteArray value = text == nullptr ? QByteArray()
                                             : QByteArray(text, sqlite3_value_bytes(argv[1]));
    // Argument 2 is the bound listed value. SQLite keeps auxiliary data on an argument only while
    // it stays the same constant across calls, so the cache lives per statement and per listed
    // value.
    auto* verdicts = static_cast<Verdicts*>(sqlite3_get_auxdata(context, 2));
    if (verdicts != nullptr) {
        const auto found = verdicts->constFind(value);
        // On a cache hit the verdict is reused without decoding, keyed on the raw value bytes.
        if (found != verdicts->constEnd()) {
            sqlite3_result_int(context, found.value() ? 1 : 0);
            return;
        }
    }
    const char* listedText = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
    const QString listed =
        listedText == nullptr ? QString() : gbk::decode(listedText, sqlite3_value_bytes(argv[2]));
    const bool fits = passes(check, gbk::decode(value), listed);
    if (verdicts == nullptr) {
        verdicts = new Verdicts;
        // Ownership passes to SQLite, which runs the deleter when it discards the data.
        sqlite3_set_auxdata(context, 2, verdicts,
                            [](void* p) { delete static_cast<Verdicts*>(p); });
        // The engine may drop the verdicts at once: ask for them again.
        verdicts = static_cast<Verdicts*>(sqlite3_get_auxdata(context, 2));
    }
    // When SQLite has already dropped the cache, this call's verdict is still returned, just not
    // kept.
    if (verdicts != nullptr) {
        verdicts->insert(value, fits);
    }
    sqlite3_result_int(context, fits ? 1 : 0);
}

} // namespace

ProductFit::ProductFit(const QString& kind, const QList<CompatRule>& rules,
                       const QList<ListedPart>& listed) {
    for (const CompatRule& rule : rules) {
        if (rule.leftKind == rule.rightKind) {
            continue;
        }
        if (rule.leftKind == kind) {
            if (const ListedPart* part = listedOfKind(listed, rule.rightKind)) {
                // When the browsed kind is on the rule's left, its column is the rule's left
                // column and the listed column is the right one. For example, a rule CPU.socket =
                // Board.socket, while browsing CPU, ties CPU's socket to the listed Board's
                // socket.
                ties_ << tieOf(rule.leftColumn, rule, true, *part, rule.rightColumn);
            }
        } else if (rule.rightKind == kind) {
            if (const ListedPart* part = listedOfKind(listed, rule.leftKind)) {
                ties_ << tieOf(rule.rightColumn, rule, false, *part, rule.leftColumn);
            }
        }
    }
}

BoundQuery ProductFit::condition() const {
    BoundQuery q;
    for (const FitTie& tie : ties_) {
        // A tie with an empty listed value adds nothing to the SQL, matching FitTie::passes, which
        // lets everything through.
        if (tie.listedValue.isEmpty()) {
            continue;
        }
        if (!q.sql.isEmpty()) {
            q.sql += QStringLiteral(" AND ");
        }
        // The check number and the quoted column are written into the SQL, and only the listed
        // value is bound. For example, a Same tie on socket gives parvex_fits(0, <quoted socket>,
        // ?).
        q.sql += QStringLiteral("parvex_fits(%1, %2, ?)")
                     .arg(int(checkOf(tie)))
                     .arg(ParamDb::quoteIdentifier(tie.column));
        q.params << tie.listedValue;
    }
    return q;
}

bool FitTie::passes(const QString& value) const {
    return listedValue.isEmpty() || ::passes(checkOf(*this), value, listedValue);
}

bool ProductFit::fits(const QHash<QString, QString>& values) const {
    for (const FitTie& tie : ties_) {
        // A column missing from `values` reads as empty and so passes.
        if (!tie.passes(values.value(tie.column))) {
            return false;
        }
    }
    return true;
}

QString ProductFit::description() const {
    // A sentence for each listed product, in the order its first tie comes.
    QStringList sentences;
    QList<QPair<QString, QStringList>> byProduct;
    for (const FitTie& tie : ties_) {
        // Kind and model together name the listed product, so all of its ties are gathered into
        // one sentence.
        const QString product = tie.listedKind + QLatin1Char(' ') + tie.listedModel;
        const QString what =
            tie.listedValue.isEmpty()
                ? QStringLiteral("%1 为空，不作限制").arg(tie.listedColumn)
                : QStringLiteral("%1 %2").arg(tie.listedColumn, tie.listedValue);
        auto it = std::find_if(byProduct.begin(), byProduct.end(),
                               [&](const auto& entry) { return entry.first == product; });
        if (it == byProduct.end()) {
            byProduct.append({product, {what}});
        } else if (!it->second.contains(what)) {
            it->second << what;
        }
    }
    for (const auto& [product, whats] : byProduct) {
        sentences << QStringLiteral("与配置单中的 %1 兼容：%2").arg(product, whats.join(QStringLiteral("，")));
    }
    return sentences.join(QStringLiteral("；"));
}

void enableFitChecks(ParamDb& db, const BoundQuery& condition) {
    if (condition.sql.isEmpty()) {
        return;
    }
    db.open();
    sqlite3_stmt* probe = nullptr;
    // Preparing a probe statement tells whether the function is already registered, because
    // preparing fails on an unknown function.
    const bool known = sqlite3_prepare_v2(db.handle(), "SELECT parvex_fits(0, '', '')", -1,
                                          &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (known) {
        return;
    }
    // The engine adds a function only while no statement of the connection is under way:
    // the current result is replaced by one that has ended.
    db.RunQuery(QStringLiteral("SELECT 1 WHERE 0"));
    // The function takes three arguments and no user data. SQLITE_DETERMINISTIC lets the engine
    // treat equal arguments as giving equal results.
    const int rc = sqlite3_create_function(db.handle(), "parvex_fits", 3,
                                           SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           fitsFunction, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The DbError message carries SQLite's result code.
        throw DbError(QStringLiteral("无法登记兼容检查（%1）").arg(rc).toStdString());
    }
}
