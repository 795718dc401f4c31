#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The mapping between the columns of a kind as stored and the captions the pages show. The
// browsing core is given the two conversions; without them a name is its own caption.
struct DisplayNames {
    std::function<QString(const QString& column)> toDisplay;
    std::function<QString(const QString& caption)> toColumn;

    QString display(const QString& column) const;
    // The display name of each of `columns`, in their order.
    QStringList displayAll(const QStringList& columns) const;
    // The column among `columns` shown as `caption`: the column whose display name it is,
    // or else the caption converted back to the column form.
    QString columnForCaption(const QStringList& columns, const QString& caption) const;
};
