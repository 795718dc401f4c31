#pragma once

#include <QString>

#include <stdexcept>

// A fault of the source that stops an import: where it is (file and line, or workbook,
// sheet and cell) and what is wrong, both for the user.
struct ImportProblem {
    QString place;
    QString message;

    QString text() const { return place.isEmpty() ? message : place + QStringLiteral("：") + message; }
    friend bool operator==(const ImportProblem&, const ImportProblem&) = default;
};

// Thrown where reading a source cannot go on (a file that is no text, a quote left open).
class ImportError : public std::runtime_error {
public:
    explicit ImportError(ImportProblem problem)
        : std::runtime_error(problem.text().toStdString()), problem_(std::move(problem)) {}
    const ImportProblem& problem() const { return problem_; }

private:
    ImportProblem problem_;
};
