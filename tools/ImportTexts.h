#pragma once

#include <QString>

// The texts of the catalogue import for its user: places in a source and what is wrong
// there.
namespace importtext {

// Places.
QString linePlace(const QString& file, int line);
QString lineCellPlace(const QString& file, int line, int column);
QString sheetPlace(const QString& workbook, const QString& sheet);
QString sheetRowPlace(const QString& workbook, const QString& sheet, int row);
QString sheetCellPlace(const QString& workbook, const QString& sheet, const QString& cell);

// Reading text.
QString cannotRead(const QString& reason);
QString notText();
QString notUtf8(const QString& byte);
QString neitherUtf8NorGbk(const QString& byte);
QString quoteNotClosed();
QString textAfterQuote();

// The source as a whole.
QString emptySource();
QString noSheet();
QString notASource();
QString kindWithoutFile(const QString& kind, const QString& fileName);
QString fileNotInGroups(const QString& groupFile);
QString kindRepeatedInGroups(const QString& kind, int firstLine);
QString levelSkipped();
QString ignoredFile();
QString kindNameEmpty();
QString kindNameStartsWithBlank();
QString kindNameHasLineBreak();
QString kindNameReserved();
QString kindRepeated(const QString& kind, const QString& otherOrigin);

// A kind's header and rows.
QString emptyKind();
QString headerEmpty();
QString nameNotKept(const QString& name, const QString& shownAgain);
QString headerRepeated(const QString& name, const QString& column, int firstColumn);
QString headerIsId(const QString& name);
QString noModelColumn();
QString noFirstColumn();
QString cellCount(int cells, int header);
QString modelEmpty();
QString productRepeated(const QString& model, int firstRow);

// Warnings.
QString columnAlwaysEmpty(const QString& name);
QString modelInOtherKind(const QString& model, const QString& otherKind);

// The target folder.
QString targetExists(const QString& dir);
QString noDataToUpdate(const QString& dir);
QString cannotWrite(const QString& what, const QString& reason);
QString restoredFromBackup(const QString& dir);

// Column numbers as the user counts them (from 1).
QString columnNumber(int column);

} // namespace importtext
