/*
 * Tests the restore of archived data from the main window's menu, at start-up and through
 * RestoreWindow directly, with a ScriptedPrompter answering each dialog in the order queued. After
 * each restore the whole conversation, rendered by describe, is compared with the expected lines
 * below, and so are the register's contents, the directory listing and the kept ulk_ren.mdb.
 * Archives come either from Archiver::pack run on a separate directory or from writeZip with
 * hand-made entries. cleanup closes the database after every test, so each test opens its own
 * register.
 */
#include "ArchiveFixtures.h"
#include "app/ui/MainWindow.h"
#include "archive/Archiver.h"
#include "archive/ui/RestoreWindow.h"
#include "common/ui/WaitingWindow.h"
#include "data/PersonListModel.h"
#include "data/Database.h"
#include "support/GeneratedRegister.h"
#include "support/ProgramDir.h"
#include "support/ScriptedPrompter.h"
#include "support/ui/ProgramWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ulk;

namespace {
// The open-file prompt as describe renders it: title, offered name, one filter, filter index 0 and
// the "must exist" flag.
const QString kOpenDialog = "open|Súbor pre obnovu dát|arch_ulk.zip|záloha (*.zip)|0|must exist";
// Asked before anything is replaced; it has no title, hence the empty field, and a No here ends
// the restore with nothing changed.
const QString kWarning = "message|UPOZORNENIE !!\r\n\r\nMomentálny obsah dát bude premazaný !!!||information|yesno";
const QString kDone = "message|Obnova dát bola úspešne ukončená||information|ok";
// Told when the archive opens but has no ulk.mdb at its top level, as the "no entry" and
// "escaping" rows show.
const QString kNoDatabase = "message|Obnova dát nebola úspešná, chybný arch_ulk.zip||information|ok";
// With the cause of the refusal on a line of its own.
QString notExpected(const QString &cause)
{
    // The cause follows the first line after a bare "\n", unlike the "\r\n" pairs of kWarning.
    return "message|Vybraný súbor neobsahuje očakávané dáta\n" + cause + "||exclamation|ok";
}
// Told when the open dialog is cancelled, both from the menu and at start-up.
const QString kFailure = "message|Vyskytla sa chyba pri obnove dát||exclamation|ok";
// Asked at start-up when the directory has no ulk.mdb; a Yes leads on to the open dialog.
const QString kMissing =
    "message|V adresári - chýba súbor -ulk.mdb-, pokúste sa o obnovu archívu !|Upozornenie|critical|yesno";
} // namespace

// Each private slot is one Qt Test case; a slot ending in _data feeds its namesake one row at a
// time.
class RestoreWindowTest : public QObject {
    Q_OBJECT

    // An archive with one client, written by the archiver into its own directory.
    struct Archive {
        // The archive file lies inside this directory, so path is only usable while the Archive
        // lives.
        test::ProgramDir source;
        QString path;
    };
    // A failing QCOMPARE or QVERIFY returns from this helper only: the test is marked failed, but
    // the caller goes on, possibly with an empty a.path.
    static void makeArchive(Archive &a, const QString &client)
    {
        // The register is closed again before pack, so the file on disk holds the added client.
        QCOMPARE(Database::open(a.source.path()), Database::OpenResult::Ok);
        test::addClient(client, "Eva", "Archívna", "1");
        Database::close();
        // pack writes arch_tmp.zip into the packed directory itself, the name taken next.
        QVERIFY(Archiver::pack(a.source.path(), nullptr));
        a.path = a.source.file("arch_tmp.zip");
    }

    static void restoreFromMenu(MainWindow &w)
    {
        // The action is found by object name and checked for being enabled and labelled; the
        // answers must be queued before trigger, since the checks after it expect the restore to
        // have finished.
        QAction *item = w.findChild<QAction *>("mniDearchiv");
        QVERIFY(item && item->isEnabled());
        QCOMPARE(item->text(), QString("Obnova archivovaných dát"));
        item->trigger();
    }

private slots:
    void cleanup() { Database::close(); }

    void archiveThenRestoreGivesBackEveryRow()
    {
        test::ProgramWindow program;
        // ProgramWindow unpacks into the program's directory, the prompter answering its dialogs
        // and the main window.
        auto &[dir, p, w] = program;
        // A directory outside the program's, so the archive never shows in the program directory's
        // listing.
        QTemporaryDir other;
        QVERIFY(w.load());
        w.show();
        test::addClient("NOVAKJ00", "Ján", "Novák", "12", "2015-03-04");
        test::addClient("ONEILP00", "Patrick", "O'Neil", "7");
        test::addEmployee("HRASKOMA00", "Mária", "Hrašková");
        test::sql("INSERT INTO k_navstevy (idkod, datum) VALUES (?, ?)", {"NOVAKJ00", "2024-10-01"});
        test::sql("UPDATE k_memo SET poznamky = ? WHERE idkod = ?", {"dlhý text\r\nna dva riadky", "ONEILP00"});
        // The snapshot the archive should bring back exactly.
        const QStringList archived = test::dumpDatabase(dir.dbPath());
        const QString target = other.filePath("zaloha.zip");

        // Answers for the archiving: the target file, then Ok to its closing message.
        p.chooseFile(target).answer(PromptAnswer::Ok);
        w.findChild<QAction *>("mniArchiv")->trigger();
        // On failure QVERIFY2 prints the prompts collected in p.unexpected, one per line.
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('\n')));

        // Work goes on after the archive...
        test::sql("DELETE FROM k_zaklad WHERE idkod = ?", {"NOVAKJ00"});
        test::addClient("KRALMA00", "Marek", "Kráľ", "13");
        const QStringList changed = test::dumpDatabase(dir.dbPath());
        QVERIFY(changed != archived);

        // ...and the restore brings back the archived rows, keeping the changed ones.
        QVERIFY(test::writeAll(dir.file("ulk_ren.mdb"), "an older kept database"));
        // Drops the archiving's prompts, so conversation(p) holds only the restore's three.
        p.clear();
        p.chooseFile(target).answer(PromptAnswer::Yes).answer(PromptAnswer::Ok);
        // A client list is shown before the restore; afterwards listMode is 0 and no rows are read
        // until the mode is chosen again.
        w.setClientMode();
        restoreFromMenu(w);
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('\n')));
        QCOMPARE(test::conversation(p), QStringList({kOpenDialog, kWarning, kDone}));
        QCOMPARE(test::dumpDatabase(dir.dbPath()), archived);
        QCOMPARE(test::dumpDatabase(dir.file("ulk_ren.mdb")), changed);
        QVERIFY(w.isVisible());
        QCOMPARE(w.listMode(), 0);
        QCOMPARE(w.clientList()->rowCount(), 0); // no list shown, none read
        QVERIFY(Database::isOpen());
        QCOMPARE(test::scalar("SELECT priezv FROM k_zaklad WHERE idkod = ?", {"NOVAKJ00"}).toString(),
                 QString("Novák"));
        w.setClientMode();
        // NOVAKJ00 and ONEILP00 come back from the archive; KRALMA00, added after it, is gone.
        QCOMPARE(w.clientList()->rowCount(), 2);
    }

    // Once the archive is chosen and the warning answered, the program's
    // waiting window says what the restore does; it is gone when the outcome
    // is told.
    void restoreOfAGeneratedRegisterShowsItsProgress()
    {
        // A 3000-client register gives the restore enough work for its waiting window to be seen.
        test::ProgramDir source;
        QVERIFY(test::putGeneratedRegister(source.path(), 3000));
        QVERIFY(Archiver::pack(source.path(), nullptr));
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        w.show();
        WaitingWindow waiting;
        // A delay of 0 shows the window at once; LongWork sends its progress there until the view
        // is reset to nullptr after the restore.
        waiting.setDelay(0);
        LongWork::setView(&waiting);
        // Returns the visible waiting window, found by object name, or null; the cast gives the
        // lambda one return type.
        const auto shown = [] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->objectName() == "frmCakanie" && t->isVisible())
                    return t;
            return static_cast<QWidget *>(nullptr);
        };
        QStringList seen;
        QTimer watch;
        // Polls every 5 ms, which can happen only while the restore lets the event loop run,
        // recording each distinct title and activity text.
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *t = shown()) {
                const QString line = t->windowTitle() + '|' + t->findChild<QLabel *>("lblCinnost")->text();
                if (!seen.contains(line))
                    seen << line;
            }
        });
        watch.start();
        p.chooseFile(source.file("arch_tmp.zip")).answer(PromptAnswer::Yes).answer(PromptAnswer::Ok);
        restoreFromMenu(w);
        LongWork::setView(nullptr);
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('\n')));
        QCOMPARE(test::conversation(p), QStringList({kOpenDialog, kWarning, kDone}));
        QVERIFY(!seen.isEmpty());
        // Only the unpacking and checking texts may appear, in any order and any subset.
        for (const QString &line : seen)
            QVERIFY2(QStringList({"Obnova archivovaných dát|Rozbaľuje sa archív …",
                                  "Obnova archivovaných dát|Kontroluje sa obnovený register …"})
                         .contains(line),
                     qPrintable(line));
        // The window must be hidden once the outcome message has been answered.
        QVERIFY(!shown());
        QCOMPARE(test::scalar("SELECT count(*) FROM k_zaklad").toInt(), 3000);
    }

    void nothingChangesWithoutConsent_data()
    {
        QTest::addColumn<bool>("cancelDialog");
        QTest::newRow("Cancel in the open dialog") << true;
        QTest::newRow("No to the warning") << false;
    }

    void nothingChangesWithoutConsent()
    {
        QFETCH(bool, cancelDialog);
        Archive a;
        makeArchive(a, "ARCHIVE00");
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        w.show();
        test::addClient("NOVAKJ00", "Ján", "Novák", "12");
        // The bytes read next are the reference the register must still match after the refusal.
        Database::close(); // so that the file on disk is complete for the comparison
        const QByteArray before = test::readAll(dir.dbPath());
        // Reopens the register so the window works on it again before the restore.
        QVERIFY(w.load());

        if (cancelDialog)
            p.cancelFile().answer(PromptAnswer::Ok);
        else
            p.chooseFile(a.path).answer(PromptAnswer::No);
        restoreFromMenu(w);
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('\n')));
        QCOMPARE(test::conversation(p),
                 cancelDialog ? QStringList({kOpenDialog, kFailure}) : QStringList({kOpenDialog, kWarning}));
        QCOMPARE(test::readAll(dir.dbPath()), before);
        // No ulk_ren.mdb either: nothing is kept when the user refuses.
        QCOMPARE(test::listing(dir.path()), QStringList({"ulk.mdb"}));
        QVERIFY(w.isVisible());
        // Only NOVAKJ00; ARCHIVE00 from the archive never came in.
        QCOMPARE(test::scalar("SELECT count(*) FROM k_zaklad").toInt(), 1);
    }

    void unusableArchivesLeaveTheDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("zip without ulk.mdb") << "no entry" << kNoDatabase;
        QTest::newRow("file that is no zip") << "no zip" << notExpected("súbor nie je archív zip");
        QTest::newRow("ulk.mdb that is no database")
            << "garbage" << notExpected("súbor nie je celá databáza svojej veľkosti");
        QTest::newRow("ulk.mdb without the register's tables")
            << "foreign" << notExpected("tabuľke k_zaklad chýba stĺpec meno");
        QTest::newRow("only entries that leave the directory") << "escaping" << kNoDatabase;
    }

    void unusableArchivesLeaveTheDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QTemporaryDir other;
        const QString token = test::uniqueToken();
        // The paths the escaping entries would create if their names were followed: the program
        // directory's parent and /tmp.
        const QStringList outside = {QDir::cleanPath(dir.path() + "/../" + token), "/tmp/" + token};
        const QString chosen = other.filePath("arch_ulk.zip");
        if (kind == "no entry") {
            // ulk.mdb lies only in a subfolder, so the archive has no top-level entry of that
            // name.
            QVERIFY(test::writeZip(chosen, {{"ulk.txt", "text"}, {"data/ulk.mdb", test::readAll(dir.dbPath())}}));
        } else if (kind == "no zip") {
            // Starts with the zip signature letters but is not an archive.
            QVERIFY(test::writeAll(chosen, "PK but not really a zip archive"));
        } else if (kind == "garbage") {
            QVERIFY(test::writeZip(chosen, {{"ulk.mdb", QByteArray(8192, 'x')}}));
        } else if (kind == "foreign") {
            const QString name = QStringLiteral("foreign");
            {
                // The connection lives in its own block, so no QSqlDatabase handle is left when
                // removeDatabase drops it.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
                db.setDatabaseName(other.filePath("foreign.db"));
                QVERIFY(db.open());
                // k_zaklad with idkod alone, so the check finds the meno column missing.
                QVERIFY(QSqlQuery(db).exec("CREATE TABLE k_zaklad (idkod TEXT)"));
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
            QVERIFY(test::writeZip(chosen, {{"ulk.mdb", test::readAll(other.filePath("foreign.db"))}}));
        } else {
            // Each name tries to leave the directory: a parent step, an absolute path, a
            // backslashed parent step.
            QVERIFY(test::writeZip(chosen, {{"../" + token, "up"}, {"/tmp/" + token, "absolute"},
                                            {"a\\..\\" + token, "backslashes"}}));
        }
        // A kept copy that a failing restore must leave byte for byte.
        QVERIFY(test::writeAll(dir.file("ulk_ren.mdb"), "an older kept database"));
        const QByteArray before = test::readAll(dir.dbPath());
        const QStringList files = test::listing(dir.path());

        QVERIFY(w.load());
        w.show();
        p.chooseFile(chosen).answer(PromptAnswer::Yes).answer(PromptAnswer::Ok);
        restoreFromMenu(w);
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('\n')));
        QCOMPARE(test::conversation(p), QStringList({kOpenDialog, kWarning, message}));
        QVERIFY(w.isVisible());
        // The register stays open after a refusal; it is closed here so the file on disk can be
        // compared.
        QVERIFY(Database::isOpen());
        Database::close();
        QCOMPARE(test::readAll(dir.dbPath()), before);
        QCOMPARE(test::readAll(dir.file("ulk_ren.mdb")), QByteArray("an older kept database"));
        QCOMPARE(test::listing(dir.path()), files);
        for (const QString &f : outside)
            QVERIFY2(!QFile::exists(f), qPrintable(f));
    }

    void entriesBesideTheDatabaseAreNotWritten()
    {
        Archive a;
        makeArchive(a, "ARCHIVE00");
        // The archiver's archive holds the register as its first entry.
        const QByteArray database = test::readZip(a.path).first().second;
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QTemporaryDir other;
        const QString token = test::uniqueToken();
        const QString chosen = other.filePath("arch_ulk.zip");
        QVERIFY(test::writeZip(chosen, {{"../" + token, "up"}, {"/tmp/" + token, "absolute"},
                                        {"ulk.mdb", database}, {"a\\..\\" + token, "backslashes"},
                                        {"ulk_ren.mdb", "must not replace the kept database"}}));
        // Confirms writeZip kept all five entries, in order and with names unchanged, so the
        // restore really meets them.
        QCOMPARE(test::readZip(chosen).size(), 5);
        QCOMPARE(test::readZip(chosen).first().first, "../" + token);
        const QByteArray previous = test::readAll(dir.dbPath());

        QVERIFY(w.load());
        w.show();
        p.chooseFile(chosen).answer(PromptAnswer::Yes).answer(PromptAnswer::Ok);
        restoreFromMenu(w);
        QCOMPARE(test::conversation(p), QStringList({kOpenDialog, kWarning, kDone}));
        QCOMPARE(test::scalar("SELECT count(*) FROM k_zaklad WHERE idkod = ?", {"ARCHIVE00"}).toInt(), 1);
        // The kept copy is the register that was replaced, not the archive's ulk_ren.mdb entry.
        QCOMPARE(test::readAll(dir.file("ulk_ren.mdb")), previous);
        QCOMPARE(test::listing(dir.path()), QStringList({"ulk.mdb", "ulk_ren.mdb"}));
        QVERIFY(!QFile::exists(QDir::cleanPath(dir.path() + "/../" + token)));
        QVERIFY(!QFile::exists("/tmp/" + token));
    }

    void restoreAtStartUpThenStartAgain()
    {
        Archive a;
        makeArchive(a, "ARCHIVE00");
        // A directory without ulk.mdb, as the kMissing prompt that follows shows.
        test::ProgramDir dir(false);
        {
            MainWindow w(dir.path());
            test::ScriptedPrompter p;
            // Yes to kMissing, then the archive, then Ok to kDone.
            p.answer(PromptAnswer::Yes).chooseFile(a.path).answer(PromptAnswer::Ok);
            // Even after a successful restore the start counts as failed, so the program must be
            // started again.
            QVERIFY(!w.load());
            QVERIFY(w.startFailed());
            QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('\n')));
            // At start-up nothing is asked and no copy is kept.
            QCOMPARE(test::conversation(p), QStringList({kMissing, kOpenDialog, kDone}));
            QCOMPARE(test::listing(dir.path()), QStringList({"ulk.mdb"}));
        }
        MainWindow again(dir.path());
        test::ScriptedPrompter p;
        // The second start finds the restored register and asks nothing.
        QVERIFY(again.load());
        QVERIFY(p.prompts.isEmpty());
        QCOMPARE(test::scalar("SELECT priezv FROM k_zaklad WHERE idkod = ?", {"ARCHIVE00"}).toString(),
                 QString("Archívna"));
    }

    void cancelAtStartUpEndsTheStart()
    {
        test::ProgramDir dir(false);
        MainWindow w(dir.path());
        test::ScriptedPrompter p;
        // The Ok answers kFailure after the cancelled dialog.
        p.answer(PromptAnswer::Yes).cancelFile().answer(PromptAnswer::Ok);
        QVERIFY(!w.load());
        QVERIFY(w.startFailed());
        QCOMPARE(test::conversation(p), QStringList({kMissing, kOpenDialog, kFailure}));
        // A cancelled start leaves the directory empty.
        QVERIFY(test::listing(dir.path()).isEmpty());
    }

    void onlyModeMenuAsksAndKeeps()
    {
        // "menu" in small letters is taken like the start-up: no question, and
        // an ulk.mdb that is there is left alone without a word.
        Archive a;
        makeArchive(a, "ARCHIVE00");
        test::ProgramDir dir;
        const QByteArray before = test::readAll(dir.dbPath());
        RestoreWindow window(dir.path());
        // The mode is set as a property before exec.
        window.setProperty("restoreMode", QStringLiteral("menu"));
        test::ScriptedPrompter p;
        // Only a file is scripted: neither the warning nor kDone may appear.
        p.chooseFile(a.path);
        window.exec();
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('\n')));
        QCOMPARE(test::conversation(p), QStringList({kOpenDialog}));
        QCOMPARE(test::readAll(dir.dbPath()), before);
        QCOMPARE(test::listing(dir.path()), QStringList({"ulk.mdb"}));
    }
};

// QTEST_MAIN makes a QApplication, which the widgets need.
QTEST_MAIN(RestoreWindowTest)
#include "RestoreWindowTest.moc"
