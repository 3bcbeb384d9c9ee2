#pragma once
#include <QString>

namespace ulk {

// How long a path SQLite takes. Its unix file system layer holds a full path
// in 512 bytes (mxPathname), and it opens a database only when the name of
// the database's journal (the path and "-journal") keeps within that: the
// path of a database file may have 504 bytes at most. The path counted is
// the one SQLite makes of the name given: absolute, every symbolic link on
// the way followed, in UTF-8 (a Slovak letter with a diacritic takes 2 bytes).
// Every file SQLite opens (the register, the copies beside it) is held to it.
class PathLimit {
public:
    // The most bytes a database file's path may have.
    static int maxBytes();
    // The bytes of the path SQLite makes of this one (the file need not exist).
    static qsizetype bytesOf(const QString &path);
    // Empty when SQLite can open a database file at the path; otherwise the
    // Slovak cause: the path, its length and the limit, and what to do.
    static QString refusal(const QString &path);
};

} // namespace ulk
