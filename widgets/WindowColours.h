#pragma once

#include <QColor>

// The light blue of the main window's header, panel headers and splitter.
inline const QColor kLightBlue(170, 189, 247);
