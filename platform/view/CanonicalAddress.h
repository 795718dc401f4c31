#pragma once

#include <QString>

namespace navigation {

// The address in canonical form: "/" appended when nothing follows the host part.
// For the web's schemes (http, https, ftp, file, ws, wss) the host part ends at the
// first "/", "?" or "#"; for every other scheme (the program's command addresses, whose
// "host" is a command word or a product kind) only at the first "/", so that a kind
// holding "?" or "#" still arrives unchanged with a "/" after it. An address without
// "scheme://" is returned unchanged.
QString canonicalAddress(const QString& address);

} // namespace navigation
