#pragma once

#include "listcore/ListContents.h"
#include "tests/support/TempDir.h"

#include <QString>

// Data files of parts for building a computer: processors (品牌, 型号, 接口类型: 甲 P1
// LGA 1166, 甲 P2 LGA 1288, 乙 P3 LGA 1166, 乙 P4 AM3, 丙 P5 AM3), one board and a mouse,
// with the rule "处理器.接口类型 = 主板.CPU插槽".
void writeBuildPartsData(const TempDir& dir);

// A board for the configuration list with its socket.
ListItem listedBoard(const QString& model, const QString& socket);
