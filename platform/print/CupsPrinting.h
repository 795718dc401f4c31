#pragma once

#include <QString>

// Hands a PDF file to the CUPS scheduler as a job for `printer`.
namespace cupsprinting {

struct JobOptions {
    int copies = 1;
    // Pages first..last (from 1); 0 for all pages.
    int firstPage = 0;
    int lastPage = 0;
};

// Returns the job's id once the scheduler has taken the job; throws std::runtime_error
// with CUPS's message when it refuses it.
int printFile(const QString& printer, const QString& pdfFile, const QString& title,
              const JobOptions& options);

} // namespace cupsprinting
