#pragma once

#include "listcore/ListContents.h"

#include <QList>
#include <QPair>
#include <QString>

// The edits of the list's items that do not depend on how the list is shown.

// The position (from 0) of the item whose kind is exactly `kind`, or -1.
int findItemRow(const ListContents& list, const QString& kind);

// Gives item `row` the model `model`; it keeps its kind, its place and its quantity. A model
// other than the item's is another product: its id, parameters, price and missing mark go,
// for what was known of the old product does not hold for it. Throws std::out_of_range
// ("配置单中没有第 N 行") when the list has no such row.
void setItemModel(ListContents& list, int row, const QString& model);

// Kind and model of each item, in order.
QList<QPair<QString, QString>> kindsAndModels(const ListContents& list);
