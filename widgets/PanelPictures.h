#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the comparison panel, drawn by the program.
namespace panelpictures {

// 16 by 16 tool button pictures: an eraser ("清空"), a checked list ("设置字段"), two
// columns with one marked ("只看差异"), a row turning into a column ("转置").
QIcon clearIcon();
QIcon fieldsIcon();
QIcon differencesIcon();
QIcon transposeIcon();
// The close control of the panel's header: a cross in an 18 by 18 square.
QPixmap closeMark();

} // namespace panelpictures
