#pragma once

#include <QDate>
#include <QString>

// The page header and footer of printouts, kept in the user's settings (group "PageSetup",
// values "header" and "footer"). Printing reads them; the configuration list writes its own
// for the duration of a print and the standard ones afterwards.
namespace pagesetup {

struct HeaderFooter {
    QString header;
    QString footer;
};

// The standard values: the title and the page number on top, the address and the date
// at the bottom.
HeaderFooter standardValues();

// Writes "footer", then "header", and makes sure they reached the settings file; throws
// std::runtime_error when they cannot be written.
void write(const HeaderFooter& values);
// The stored values; the standard ones where nothing is stored.
HeaderFooter read();

// What the codes of a header or footer stand for on one printed page.
struct PageFields {
    QString title;   // &w: the document's title, or its address when it has none
    QString address; // &u
    QDate date;      // &d, in the system's short date format
    int page = 1;    // &p
    int pages = 1;   // &P
};

// One header or footer line, split by its "&b" codes: the text before the first "&b" stands
// left, after the last one right; with two, the middle part is centred.
struct Line {
    QString left;
    QString centre;
    QString right;
    bool isEmpty() const { return left.isEmpty() && centre.isEmpty() && right.isEmpty(); }
};

// Expands the codes &w &u &d &p &P &b and && ("&"). An "&" before any other character
// stands for itself.
Line expand(const QString& codes, const PageFields& fields);

} // namespace pagesetup
