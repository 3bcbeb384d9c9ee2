#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3;

// The mark that proves a rollback journal to be the register's own. SQLite
// plays back any journal it finds beside a file; two transactions that began
// from the same state leave journals that agree in every page, so nothing in
// a journal alone says whether the file beside it is the one it was written
// for. Every write transaction of the program therefore begins by changing
// page 1, so that the journal's first record is page 1 as the transaction
// found it, and then writes the nonce of the journal's first header (random
// for every transaction) into page 1's header field user_version, which the
// program uses for nothing else. After a crash the journal is the file's own
// exactly when the file's page 1 is still the journal's copy (the crash came
// before page 1 was written) or carries the journal's nonce (page 1 was
// written by that transaction). A file put in place of the register by
// compaction or a restore gets a fresh random mark of its own, never 0: two
// files put in place from two branches of the register's history (an older
// archive restored and worked on, a later one restored again) would
// otherwise have the same first page, and a journal of one would fit the
// other.
namespace ulk {

class JournalMark {
public:
    // Where the mark lies in page 1 (the header's user_version), and its size.
    static constexpr int kOffset = 60;
    static constexpr int kBytes = 4;

    // Begins a write transaction on db and marks it: the one way every write
    // of the program begins. A begin kept out by another connection's lock
    // (after the connection's own wait) is tried again while again() says
    // so. The Slovak cause when it cannot (nothing is left open then), with
    // the result code of a failed begin in *code; empty when begun.
    static QString begin(sqlite3 *db, int *code = nullptr, const std::function<bool()> &again = {});

    // From now on a commit on db whose transaction was not marked is refused
    // and rolled back: no write leaves a journal that cannot be shown to be
    // the register's own. A commit kept out by a reader may be tried again.
    static void guard(sqlite3 *db);

    // Gives a file's first page (or its header), or the file open as fd,
    // before it takes the register's place, a fresh random mark that no
    // journal written before can carry: the Slovak cause when the file cannot
    // be written, empty when done.
    static void renew(QByteArray &firstPage);
    static QString renew(int fd);
};

} // namespace ulk
