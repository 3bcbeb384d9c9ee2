/*
 * Checks what leaving the main window does to the program folder and its ulk.mdb. Each test builds
 * a ProgramWindow, loads it, makes the edits of editSome, writes arch_tmp.zip or tmp.mdb where it
 * needs them, shows the window and then leaves it one way. Koniec, from the menu or from tile 4,
 * is expected to compact ulk.mdb and clear both files. The close box and a failed compaction leave
 * them in place. Afterwards the tests read the data back through Database, and cleanup closes it
 * so the next test starts with no database open.
 */
#include "app/ui/MainWindow.h"
#include "app/ui/Tile.h"
#include "data/Database.h"
#include "support/Files.h"
#include "support/ProgramDir.h"
#include "support/ScriptedPrompter.h"
#include "support/ui/ProgramWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace ulk;
using test::ScriptedPrompter;

namespace {

// A run with edits: rows written and most of them deleted again.
void editSome()
{
    // The long memos give the rows that are deleted later real bulk, so the compacted file is
    // expected to come out smaller than it was before exit.
    const QString longText(3000, QLatin1Char('m'));
    // All the writes go in one transaction, and the commit is verified, so nothing is left pending
    // when the window exits.
    Transaction t;
    for (int i = 0; i < 200; ++i) {
        // Keys are zero-padded to three digits, so text comparison follows the number: KLIENT000
        // to KLIENT004 sort below KLIENT005 and survive both deletes.
        const QString key = QStringLiteral("KLIENT%1").arg(i, 3, 10, QLatin1Char('0'));
        test::addClient(key, QStringLiteral("Ján"), QStringLiteral("Kováč"), QString::number(i));
        test::sql("UPDATE k_memo SET u_dieta = ? WHERE idkod = ?", {longText, key});
    }
    // Both deletes use the same bound, leaving five rows in each table, the counts checked after
    // exit.
    test::sql("DELETE FROM k_memo WHERE idkod >= 'KLIENT005'");
    test::sql("DELETE FROM k_zaklad WHERE idkod >= 'KLIENT005'");
    // This employee row must survive compaction, and it is checked by name afterwards.
    test::addEmployee("NOVAJA00", "Jana", "Nová");
    QVERIFY(t.commit());
}

void exitBy(MainWindow &w, const QString &how)
{
    // "menu" triggers the Koniec action and "label" clicks tile 4's caption. Any other value
    // clicks tile 4's picture near its top-left corner.
    if (how == "menu")
        w.findChild<QAction *>("mnuKoniec")->trigger();
    else if (how == "label")
        QTest::mouseClick(w.findChild<QLabel *>("Label4"), Qt::LeftButton);
    else
        QTest::mouseClick(w.findChild<Tile *>("Picture4"), Qt::LeftButton, {}, QPoint(3, 3));
}

} // namespace

class ExitTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Database::close(); }

    // The rows cover three ways to choose Koniec, plus the menu again with a stale tmp.mdb
    // present. The picture row writes no archive, so for that row the archive check only confirms
    // that none appears.
    void exitCompactsAndRemovesTheTemporaryArchive_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<bool>("staleTmp");
        QTest::newRow("menu Koniec") << "menu" << true << false;
        QTest::newRow("tile 4 label") << "label" << true << false;
        QTest::newRow("tile 4 picture") << "picture" << false << false;
        QTest::newRow("stale tmp.mdb") << "menu" << true << true;
    }
    void exitCompactsAndRemovesTheTemporaryArchive()
    {
        QFETCH(QString, how);
        QFETCH(bool, archive);
        QFETCH(bool, staleTmp);
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        editSome();
        if (archive)
            QVERIFY(test::writeAll(dir.file("arch_tmp.zip"), "PK archive"));
        if (staleTmp)
            QVERIFY(test::writeAll(dir.file("tmp.mdb"), "left over"));
        // The size is taken after the edits and before exit, because the compacted file must be
        // smaller than this.
        const qint64 sizeBefore = QFileInfo(dir.dbPath()).size();
        QVERIFY(program.show());

        exitBy(w, how);

        // No prompt at all is expected, even when a stale tmp.mdb is present.
        QVERIFY(p.prompts.isEmpty());
        QVERIFY(!w.isVisible());
        QVERIFY(!Database::isOpen());
        QVERIFY(!QFileInfo::exists(dir.file("tmp.mdb")));
        QVERIFY(!QFileInfo::exists(dir.file("arch_tmp.zip")));
        QVERIFY(QFileInfo(dir.dbPath()).size() < sizeBefore);
        // Reopening shows that the compacted file is a working database that still holds the five
        // clients, their full memos and the employee.
        QCOMPARE(Database::open(dir.path()), Database::OpenResult::Ok);
        QCOMPARE(test::scalar("SELECT count(*) FROM k_zaklad").toInt(), 5);
        QCOMPARE(test::scalar("SELECT count(*) FROM k_memo WHERE length(u_dieta) = 3000").toInt(), 5);
        QCOMPARE(test::scalar("SELECT meno FROM zamestnanci WHERE idkod = 'NOVAJA00'").toString(), QString("Jana"));
    }

    // Koniec leaves a read-only register as it is, and compacts another into a file with its access.
    void koniecKeepsTheRegistersAccess()
    {
        // 0444 makes ulk.mdb read-only and 0640 leaves it writable. The access is read after
        // show(), so the comparison is against the state at the moment of exit.
        for (const int mode : {0444, 0640}) {
            test::ProgramWindow program;
            auto &[dir, p, w] = program;
            QVERIFY(w.load());
            editSome();
            QVERIFY(test::setAccess(dir.dbPath(), mode) && program.show());
            const QString access = test::accessOf(dir.dbPath());
            const QByteArray before = test::readAll(dir.dbPath());
            exitBy(w, "menu");
            QVERIFY(p.prompts.isEmpty() && !QFileInfo::exists(dir.file("tmp.mdb")));
            QCOMPARE(test::accessOf(dir.dbPath()), access);
            // The bytes stay the same only for the read-only file. The writable one is rewritten
            // by compaction but must keep the same access.
            QCOMPARE(test::readAll(dir.dbPath()) == before, mode == 0444);
        }
    }

    void failedCompactionStopsTheSequence()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        editSome();
        QVERIFY(test::writeAll(dir.file("arch_tmp.zip"), "PK archive"));
        // A directory named tmp.mdb, with a child inside it, occupies that name, so compaction
        // cannot complete.
        QVERIFY(QDir(dir.path()).mkpath("tmp.mdb/blocked"));
        const QByteArray before = test::readAll(dir.dbPath());
        QVERIFY(program.show());
        // OK is queued for the single error message expected.
        p.answer(PromptAnswer::Ok);

        exitBy(w, "menu");

        QVERIFY(p.unexpected.isEmpty());
        QCOMPARE(p.prompts.size(), 1);
        QVERIFY(p.prompts.at(0).text.startsWith("Databázu sa nepodarilo zhustiť, súbor ulk.mdb zostal bez zmeny"));
        QCOMPARE(p.prompts.at(0).title, QString("Chybová správa"));
        QCOMPARE(p.prompts.at(0).icon, PromptIcon::Exclamation);
        // The window closes even after the error, and ulk.mdb keeps its exact bytes.
        QVERIFY(!w.isVisible());
        QCOMPARE(test::readAll(dir.dbPath()), before);
        // The steps after the failed one do not run.
        QVERIFY(QFileInfo::exists(dir.file("arch_tmp.zip")));
    }

    void closeBoxEndsWithoutCompaction()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        editSome();
        QVERIFY(test::writeAll(dir.file("arch_tmp.zip"), "PK archive"));
        const QByteArray before = test::readAll(dir.dbPath());
        QVERIFY(program.show());
        // The client list is opened first, so the close happens with a list showing.
        QTest::mouseClick(w.findChild<QLabel *>("Label1"), Qt::LeftButton);

        // close() returning true means the window accepted the close. This route must leave the
        // bytes and the archive alone and must create no tmp.mdb.
        QVERIFY(w.close());

        QVERIFY(p.prompts.isEmpty());
        QVERIFY(!Database::isOpen());
        QCOMPARE(test::readAll(dir.dbPath()), before);
        QVERIFY(QFileInfo::exists(dir.file("arch_tmp.zip")));
        QVERIFY(!QFileInfo::exists(dir.file("tmp.mdb")));
    }
};

QTEST_MAIN(ExitTest)
#include "ExitTest.moc"
