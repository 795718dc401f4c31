#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// The pictures of the main window's header, drawn by the program.
namespace headerpictures {

// The title band, 267 by 26 pixels.
QPixmap titleBand();
// The emblem at the header's right edge: a computer screen, 101 by 87 pixels.
QPixmap screenEmblem();

// Draws the emblem into the box (0, 0, 101, 87) of `p`; the program's icon is made of it.
void paintScreenEmblem(QPainter& p);
// The part of that box the drawing covers.
QRectF screenEmblemDrawing();

} // namespace headerpictures
