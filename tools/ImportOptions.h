#pragma once

#include "tools/CatalogueImport.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

class ImportUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line of parvex-import:
//   SOURCE --out DIR [--replace]   build a data set in DIR
//   SOURCE --update DIR            rebuild DIR's data set, its products keeping their ids
//   --export DIR OUTFOLDER         write DIR's data set as a source
//   --table FILE                   write the first table of a CSV file or a workbook
//                                  (TableDump.h), for the list window's price lists
//   --help
struct ImportOptions {
    enum class Action { Import, Export, Table, Help };
    Action action = Action::Import;
    ImportRequest request;
    QString exportData;
    QString exportFolder;
    QString tableFile;
};

// Reads the arguments after the program's name. Throws ImportUsageError.
ImportOptions parseImportOptions(const QStringList& arguments);

QString importUsage();
