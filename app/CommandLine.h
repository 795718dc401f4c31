#pragma once

#include <QString>

class QCoreApplication;

// What the user asked for on the command line.
struct CommandLine {
    // The folder named by --data; empty when none was named.
    QString dataDir;
};

// Reads the command line of `app`. --help and --version print their text and end the
// process, as does an unknown option (with its error on standard error).
CommandLine readCommandLine(const QCoreApplication& app);
