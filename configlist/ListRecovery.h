#pragma once

#include "listcore/ListContents.h"

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

// The list kept for a run that ends unexpectedly: after every change the window's list (its
// items, quote, 客户 and 备注, as a list file) is written, whole or not at all, to
// $XDG_STATE_HOME/parvex/ (~/.local/state/parvex/), one file per running program, named by
// its process id and held by a lock while it runs. A normal end removes it. At the next
// start, a file whose program no longer runs is what that run left.
class ListRecovery {
public:
    // In `folder`; by default $XDG_STATE_HOME/parvex.
    explicit ListRecovery(QString folder = QString());
    ~ListRecovery();
    ListRecovery(const ListRecovery&) = delete;
    ListRecovery& operator=(const ListRecovery&) = delete;

    static QString userFolder();
    // This program's file.
    QString file() const;

    // Keeps `list` (and whether it shows as a quote). Throws std::runtime_error when the
    // file cannot be written.
    void keep(const ListContents& list, bool quote);
    // The program ends normally: its file goes.
    void finish();

    // What a run that did not end normally left: the list, whether it was a quote, and the
    // file it came from (the oldest such file when there are several).
    struct Left {
        ListContents list;
        bool quote = false;
        QString file;
    };
    // None when no such run left a file. A file that cannot be read whole is set aside
    // (renamed to end in ".damaged") and ListFileError is thrown naming it.
    std::optional<Left> leftOver() const;
    // The left file is done with (restored or declined): removed.
    static void discard(const Left& left);

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
};
