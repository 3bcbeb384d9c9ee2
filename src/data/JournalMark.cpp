#include "data/JournalMark.h"

#include "common/FailureText.h"
#include "data/RegisterConnection.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>
#include <unordered_map>

namespace ulk {

namespace {

// The nonce each connection's open transaction was marked with.
std::mutex g_mutex;
std::unordered_map<sqlite3 *, QByteArray> g_marks;

bool execOn(sqlite3 *db, const QByteArray &sql) { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// The nonce of the first header of the journal that db's transaction is
// writing, read through SQLite's own handle of the journal; empty, with the
// result code in *rc, when there is none to read.
QByteArray journalNonce(sqlite3 *db, int *rc)
{
    sqlite3_file *journal = nullptr;
    *rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal);
    if (*rc == SQLITE_OK && (!journal || !journal->pMethods))
        *rc = SQLITE_IOERR_SHORT_READ;
    if (*rc != SQLITE_OK)
        return QByteArray();
    QByteArray nonce(JournalMark::kBytes, '\0');
    *rc = journal->pMethods->xRead(journal, nonce.data(), JournalMark::kBytes, 12);
    return *rc == SQLITE_OK ? nonce : QByteArray();
}

// Marks the transaction just begun on db, whose first write takes the write
// lock: one kept out by another connection's lock is tried again while
// again() says so.
QString mark(sqlite3 *db, int *code, const std::function<bool()> &again)
{
    // Page 1 first: the journal is created with its first header, and its
    // first record is the copy of page 1.
    int rc;
    while (((rc = sqlite3_exec(db, "PRAGMA main.user_version = 0", nullptr, nullptr, nullptr)) & 0xff) == SQLITE_BUSY
           && again && again()) {
    }
    if (rc != SQLITE_OK) {
        if (code)
            *code = sqlite3_extended_errcode(db);
        return RegisterConnection::causeOf(db);
    }
    const QByteArray nonce = journalNonce(db, &rc);
    if (nonce.isEmpty())
        return QStringLiteral("žurnál databázy nie je možné prečítať: ") + sqliteCause(rc);
    if (!execOn(db, "PRAGMA main.user_version = " + QByteArray::number(qFromBigEndian<qint32>(nonce.constData()))))
        return RegisterConnection::causeOf(db);
    const std::lock_guard lock(g_mutex);
    g_marks[db] = nonce;
    return QString();
}

int onCommit(void *handle)
{
    auto *db = static_cast<sqlite3 *>(handle);
    // A transaction that wrote only into the temporary database leaves no
    // journal beside the register.
    if (sqlite3_txn_state(db, "main") != SQLITE_TXN_WRITE)
        return 0;
    // The mark is the nonce of the transaction's own journal, and stays
    // until the transaction ends (a commit kept out by a reader is tried
    // again): a later transaction writes a journal with a nonce of its own,
    // and is refused unless it was marked too.
    int rc = SQLITE_OK;
    const QByteArray nonce = journalNonce(db, &rc);
    const std::lock_guard lock(g_mutex);
    const auto marked = g_marks.find(db);
    return !nonce.isEmpty() && marked != g_marks.end() && marked->second == nonce ? 0 : 1;
}

void onRollback(void *handle)
{
    const std::lock_guard lock(g_mutex);
    g_marks.erase(static_cast<sqlite3 *>(handle));
}

} // namespace

QString JournalMark::begin(sqlite3 *db, int *code, const std::function<bool()> &again)
{
    // A deferred begin takes no lock (and inside an open transaction fails
    // without touching it): the mark's first write takes the write lock.
    if (!db || !execOn(db, "BEGIN")) {
        if (code)
            *code = db ? sqlite3_extended_errcode(db) : SQLITE_MISUSE;
        return db ? RegisterConnection::causeOf(db) : sqliteCause(SQLITE_MISUSE);
    }
    const QString why = mark(db, code, again);
    if (!why.isEmpty())
        execOn(db, "ROLLBACK");
    return why;
}

void JournalMark::guard(sqlite3 *db)
{
    onRollback(db);
    sqlite3_commit_hook(db, onCommit, db);
    sqlite3_rollback_hook(db, onRollback, db);
}

namespace {
// A mark from the system's random source, never 0 (the mark of a file that
// no transaction of the program has written yet).
QByteArray freshMark()
{
    quint32 mark = 0;
    while (mark == 0)
        mark = QRandomGenerator::system()->generate();
    QByteArray bytes(JournalMark::kBytes, '\0');
    qToBigEndian(mark, bytes.data());
    return bytes;
}
} // namespace

void JournalMark::renew(QByteArray &firstPage)
{
    if (firstPage.size() >= kOffset + kBytes)
        firstPage.replace(kOffset, kBytes, freshMark());
}

QString JournalMark::renew(int fd)
{
    const QByteArray mark = freshMark();
    ssize_t written;
    while ((written = ::pwrite(fd, mark.constData(), kBytes, kOffset)) < 0 && errno == EINTR) {
    }
    return written == kBytes ? QString() : systemCause(written < 0 ? errno : EIO);
}

} // namespace ulk
