#pragma once

#include <QString>

// The error texts the program writes itself, in the language of its window. The engine's
// and the database's own messages are shown as they come, after these texts where a text
// takes one. `what` names the operation that failed.
namespace errortext {

// The HTML views.
QString rendererEnded(const QString& what);
QString pageScriptFailed(const QString& what, const QString& engineMessage);
QString pageNoUsableAnswer(const QString& what);
// A script posted for a document that another replaced before it could run.
QString documentReplaced(const QString& what);
QString cannotNavigate(const QString& address);
// A view's page was lost with its renderer process and loaded again.
QString pageReloaded();
QString printingNotFinished(int milliseconds);
QString printingFailed();
QString pdfNotFinished(const QString& file, int milliseconds);
QString pdfFailed(const QString& file);
// Printing with the stored page header and footer.
QString pageSetupNotWritten(const QString& settingsFile);
QString pageHeaderFooterFailed(const QString& reason);
QString printerRefused(const QString& printer, const QString& reason);
QString fileNotWritten(const QString& file, const QString& reason);
// Names of the views' own operations.
QString runningScript();
QString printing();

// The parameter database.
QString databaseNotSet();
QString databaseCannotOpen(const QString& path, const QString& reason);
QString fileMissing();
QString notAFile();
QString fileEmpty();
QString statementEmpty();
QString oneStatementOnly();
QString valueCount(int wanted, int given);
QString noSuchResultColumn(const QString& column);
QString notWholeNumber(const QString& value, const QString& column);
QString cannotSendToDatabase(const QString& what, const QString& reason);
// What a text sent to the database was.
QString statementText();
QString valueText();
QString tableNameText();

// GBK text.
QString notWritableInGbk(const QString& character, const QString& codePoint);
QString gbkNotDecoded();
QString noConverter(const QString& from, const QString& to);

} // namespace errortext
