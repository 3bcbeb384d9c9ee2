// Whose journal lies beside the register, told from the journals that a
// marked transaction really leaves when it is cut short at any of its writes.
#include "data/Database.h"
#include "data/JournalMark.h"
#include "data/SideFiles.h"
#include "support/Files.h"
#include "support/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <sqlite3.h>

using namespace ulk;

namespace {

// The register and its journal as a crash just before each write, truncate
// or removal of either would leave them.
using Cuts = QList<std::pair<QByteArray, QByteArray>>;
QString g_file;
Cuts *g_cuts = nullptr;
sqlite3_syscall_ptr g_pwrite, g_unlink;

void keepCut(const QString &path)
{
    if (path == g_file || path == g_file + "-journal")
        g_cuts->append({test::readAll(g_file), test::readAll(g_file + "-journal")});
}

ssize_t cutPwrite(int fd, const void *data, size_t n, off_t offset);
int cutUnlink(const char *path);

// Cuts the writes (and removals) of the database file into cuts from now on;
// with no file, no more.
void cutWritesOf(const QString &file, Cuts *cuts, bool writes = true)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (file.isEmpty()) {
        vfs->xSetSystemCall(vfs, nullptr, nullptr);
        return;
    }
    g_file = file;
    g_cuts = cuts;
    g_pwrite = vfs->xGetSystemCall(vfs, "pwrite64");
    g_unlink = vfs->xGetSystemCall(vfs, "unlink");
    if (writes)
        vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(cutPwrite));
    vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(cutUnlink));
}

ssize_t cutPwrite(int fd, const void *data, size_t n, off_t offset)
{
    keepCut(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)));
    return reinterpret_cast<ssize_t (*)(int, const void *, size_t, off_t)>(g_pwrite)(fd, data, n, offset);
}

int cutUnlink(const char *path)
{
    keepCut(QFile::decodeName(path));
    return reinterpret_cast<int (*)(const char *)>(g_unlink)(path);
}

bool exec(const QString &file, const char *sql, bool marked = false, QString *result = nullptr)
{
    sqlite3 *db = nullptr;
    const auto row = [](void *out, int, char **values, char **) {
        *static_cast<QString *>(out) += QString::fromUtf8(values[0]) + ' ';
        return 0;
    };
    const bool ok = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK
        && (!marked || JournalMark::begin(db).isEmpty())
        && sqlite3_exec(db, sql, result ? +row : nullptr, result, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A transaction that spills pages before its commit and grows the file, cut
// short before each of its writes: the images, and the size of the file
// before it (0 when the transaction failed).
const Cuts &cutsOfAGrowingTransaction(qint64 *sizeBefore)
{
    static qint64 size = 0;
    static Cuts cuts;
    static const bool done = [] {
        test::ProgramDir dir;
        const QString file = QDir(dir.path()).canonicalPath() + "/ulk.mdb";
        size = QFileInfo(file).size();
        cutWritesOf(file, &cuts);
        const bool ok = exec(file, "PRAGMA cache_size=5; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n WHERE i < 40) INSERT INTO zamestnanci (idkod, meno, priezv) SELECT "
                                     "printf('NOVY%03d', i), 'Ján', hex(randomblob(1500)) FROM n; COMMIT",
                             true);
        cutWritesOf(QString(), nullptr);
        return ok && QFileInfo(file).size() > size;
    }();
    *sizeBefore = done ? size : 0;
    return cuts;
}

} // namespace

class SideFilesTest : public QObject {
    Q_OBJECT
private slots:
    // A transaction that spills pages before its commit and grows the file
    // leaves, wherever it is cut, a journal that is the file's own and takes
    // the file back to its last commit; with the name of a super-journal
    // after it, which the program never writes, the same journal is refused.
    void aMarkedTransactionCutAnywhereIsPlayedBack()
    {
        qint64 size = 0;
        const auto &cuts = cutsOfAGrowingTransaction(&size);
        QVERIFY(size > 0);

        const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
        const QByteArray superJournal = "/tmp/ulk-other-mj" + QByteArray::fromHex("00000011000006a6") + magic;
        QTemporaryDir crash;
        const QString file = crash.filePath("ulk.mdb");
        int hot = 0, spilled = 0;
        for (const auto &[database, journal] : cuts) {
            QVERIFY(test::writeAll(file, database) && test::writeAll(file + "-journal", journal + superJournal));
            if (journal.startsWith(magic)) {
                ++hot;
                spilled += QFileInfo(file).size() > size;
                QVERIFY(SideFiles::check(file).cause.startsWith("nedá sa overiť, že patrí práve tomuto súboru"));
            }
            QVERIFY(test::writeAll(file + "-journal", journal));
            QVERIFY2(SideFiles::check(file).clear(), qPrintable(SideFiles::check(file).cause));
            QString state;
            QVERIFY(exec(file, "SELECT * FROM pragma_integrity_check UNION ALL SELECT count(*) FROM zamestnanci",
                         false, &state));
            QCOMPARE(state, QStringLiteral("ok 0 "));
        }
        QVERIFY(cuts.size() > 100 && hot > 50 && spilled > 0);
    }

    // A journal whose nonce the file carries is played back only onto what
    // its transaction can have left: not onto the file written again by a
    // program that keeps the mark, nor cut shorter than the transaction
    // began. The commit cut at its journal's removal is played back: a copy
    // of the journal put back beside the file before a later write is the
    // same on the disk, and undoes that save.
    void theFileIsHeldAgainstWhatItsTransactionCanHaveLeft()
    {
        qint64 size = 0;
        const auto &cuts = cutsOfAGrowingTransaction(&size);
        QVERIFY(size > 0);
        const auto &[committed, journal] = cuts.last();
        const int pageSize = qFromBigEndian<qint32>(journal.constData() + 24);
        const qint64 began = qFromBigEndian<quint32>(journal.constData() + 16) * qint64(pageSize);
        // A spill before the commit: page 1 still as the transaction found it.
        const auto spilled = std::find_if(cuts.cbegin(), cuts.cend(), [&](const auto &cut) {
            return cut.second.startsWith(journal.left(8)) && cut.first.size() > size
                && cut.first.left(pageSize) == cuts.first().first.left(pageSize);
        });
        QVERIFY(spilled != cuts.cend() && committed.size() > began);
        QTemporaryDir crash;
        const QString file = crash.filePath("ulk.mdb");
        const auto own = [&](const QByteArray &database, const char *change = nullptr, bool marked = false) {
            QFile::remove(file + "-journal");
            return test::writeAll(file, database) && (!change || exec(file, change, marked))
                && test::writeAll(file + "-journal", journal) && SideFiles::check(file).clear();
        };
        QVERIFY(own(committed));
        QVERIFY(own(committed.left(began)));
        QVERIFY(!own(committed.left(began - pageSize)));
        QVERIFY(!own(committed, "UPDATE zamestnanci SET meno = 'Eva'"));
        QVERIFY(!own(committed, "VACUUM"));
        // The program's own next write: a nonce and a change counter of its own.
        QVERIFY(!own(committed, "UPDATE zamestnanci SET meno = 'Eva'; COMMIT", true));
        QVERIFY(own(spilled->first));
        QVERIFY(!own(spilled->first.left(began - pageSize)));
    }

    // The start that played the register's own journal back (a copy put back
    // before a later write undoes that save) marks the file anew: a copy of
    // the journal of the commit before fits it no more.
    void aJournalPlayedBackLeavesNoOlderOneFitting()
    {
        test::ProgramDir dir;
        const QString file = dir.dbPath();
        Cuts removals;
        cutWritesOf(QDir(dir.path()).canonicalPath() + "/ulk.mdb", &removals, false);
        const bool saved = exec(file, "INSERT INTO zamestnanci (idkod) VALUES ('PRVY00'); COMMIT", true)
            && exec(file, "INSERT INTO zamestnanci (idkod) VALUES ('DRUHY00'); COMMIT", true);
        cutWritesOf(QString(), nullptr);
        QVERIFY(saved && removals.size() == 2);
        QVERIFY(test::writeAll(file + "-journal", removals.last().second));
        QVERIFY(SideFiles::check(file).ownJournal);
        QCOMPARE(Database::open(dir.path()), Database::OpenResult::Ok);
        QCOMPARE(test::rowCount("zamestnanci"), 1);
        Database::close();
        QVERIFY(test::writeAll(file + "-journal", removals.first().second));
        QVERIFY(SideFiles::check(file).cause.startsWith("nedá sa overiť, že patrí práve tomuto súboru"));
    }
};

QTEST_GUILESS_MAIN(SideFilesTest)
#include "SideFilesTest.moc"
