#pragma once

#include "browse/DisplayNames.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class ParamDb;

// What tells products of one model apart.

// The columns among `columns` (stored names, in the kind's order) whose values differ
// between the products `values` (each a product's values by column), "id" and `leftOut`
// aside.
QStringList differingColumns(const QList<QHash<QString, QString>>& values,
                             const QStringList& columns, const QStringList& leftOut = {});

// For the product `id` of `kind` among the products `others` of the same model: its values
// that tell it from them, a "caption：value" line each; empty when none differ or the data
// cannot be read. At most kMaxOthers of `others` are read.
QString differencesFromOthers(ParamDb& db, const DisplayNames& names, const QString& kind,
                              qint64 id, const QList<qint64>& others);
inline constexpr int kMaxOthers = 50;
