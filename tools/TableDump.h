#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The first table of a file for another program to read: a CSV file (UTF-8 with or without
// BOM, or GBK, told apart by decoding; its text need not be one GBK can hold), or the first
// sheet of an XLSX workbook (by its suffix). A row a line of UTF-8 JSON, in order, header
// first:
//   {"row": "价格表.csv 第 3 行", "cells": ["...", ...], "places": ["价格表.csv 第 3 行第 1 列", ...]}
// (the row's and each cell's place as the import names them in its messages). Throws
// ImportError for a file that cannot be read; the lines written before then stand.
void dumpFirstTable(const QString& path, const std::function<void(const QByteArray& line)>& out);
