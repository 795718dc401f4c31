#pragma once

#include <QString>
#include <QVariantList>

namespace pages {

// A script for a page with its arguments, posted in one round trip.
struct PageCall {
    QString script;
    QVariantList arguments;
};

} // namespace pages
