#pragma once
#include <QString>

namespace ulk {

// The temporary files the program makes, named so that it knows them again.
// In its directory: the archive libzip is writing (arch_tmp.zip.XXXXXX), a
// copy of the register being archived (ulk~XXX), the compacted copy (tmp.mdb)
// and its journal. Beside the register, in the directory or in the folder
// that ulk.mdb links to: a copy being restored, or compacted through the link
// (ulk~XXX). Each copy with the journals SQLite may put beside it. A copy's
// name is no longer than "ulk.mdb": SQLite opens it wherever it opens the
// register (PathLimit).
// (Older versions named the copies arch_XXXXXX.tmp and ulk_XXXXXX.tmp.)
class TempFiles {
public:
    // Makes a new empty file at path, for this user only (0600), never over
    // a file that stands there; false with the Slovak cause in *why. With fd,
    // the file stays open for reading and writing as *fd, which the caller
    // closes: what is done to the file goes through it, not by its name.
    static bool createNew(const QString &path, QString *why, int *fd = nullptr);
    // Makes a new empty file for a copy of the register in the folder, with
    // a name of its own; its path, or nothing with the Slovak cause in *why
    // (a path too long for SQLite among them). fd as with createNew.
    static QString createCopy(const QString &folder, QString *why, int *fd = nullptr);

    // Removes a database file with the journals beside it.
    static void removeWithJournals(const QString &path);
    // Removes the program's temporary files that a killed run left, in the
    // directory and in the folder ulk.mdb links to; tmp.mdb only while
    // ulk.mdb stands. Only while the register is held by this process.
    static void removeLeftovers(const QString &programDirectory);
};

} // namespace ulk
