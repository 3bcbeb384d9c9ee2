/*
 * Drives MainWindow through start-up, the school-year box, the client and employee lists and the
 * side bar. It checks each outcome against the window's accessors, its child widgets and the
 * prompts a ScriptedPrompter recorded. A test::ProgramWindow bundles a folder, the prompter and
 * the window, and load() reports whether start-up succeeded. Answers and typed text are queued on
 * the prompter before the click that opens a box, because each box runs modally inside that click.
 * cleanup clears the fixed day of Clock and closes the program, so no test sees another test's day
 * or open database.
 */
#include "NewDatabase.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Tile.h"
#include "common/Clock.h"
#include "common/LongWork.h"
#include "common/SharedState.h"
#include "common/ui/WaitingWindow.h"
#include "data/Database.h"
#include "data/Parts.h"
#include "data/PersonListModel.h"
#include "support/Files.h"
#include "support/ProgramDir.h"
#include "support/ScriptedPrompter.h"
#include "support/ui/ProgramWindow.h"
#include "support/ui/QueuedInput.h"
#include "support/ui/WhenModal.h"

#include <QAction>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

using namespace ulk;
using test::ScriptedPrompter;

namespace {
// Hashes the whole file with SHA-256. A file that cannot be opened gives an empty array, which
// differs from the hash of any readable file.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QPushButton *button(MainWindow &w, const char *name) { return w.findChild<QPushButton *>(name); }

// On failure, QVERIFY2 in a void helper returns only from the helper. The calling test carries on
// with the failure already recorded.
void click(MainWindow &w, const char *labelName)
{
    auto *l = w.findChild<QLabel *>(labelName);
    QVERIFY2(l, labelName);
    QTest::mouseClick(l, Qt::LeftButton);
}

// The event is sent straight to the tile with no buttons held, so the tile handles it at once
// without the real cursor moving. The global position is mapped from the same point so that both
// coordinates agree.
void hover(MainWindow &w, int tile)
{
    auto *t = w.findChild<Tile *>(QStringLiteral("Picture%1").arg(tile));
    QVERIFY(t);
    // A point of the picture that no label covers.
    QPoint p(2, t->height() - 3);
    QMouseEvent e(QEvent::MouseMove, p, t->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t, &e);
}

// Clicks the same uncovered point that hover uses, so the click lands on the picture rather than
// on a label.
void clickPicture(MainWindow &w, int tile)
{
    auto *t = w.findChild<Tile *>(QStringLiteral("Picture%1").arg(tile));
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(2, t->height() - 3));
}

// Reads column c of every row as text, through data() with the default display role.
QStringList column(const PersonListModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, c)).toString();
    return out;
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        Clock::setToday({});
        test::closeProgram();
    }

    // ------------------------------------------------------------ start-up

    void missingFileAskedAgainUntilItIsThere()
    {
        // false gives a folder without ulk.mdb, which is the case the prompt text below describes.
        test::ProgramDir dir(false);
        ScriptedPrompter p;
        // The file is put in place while the question is open; the user answers No.
        p.onMessage([&](const test::Prompt &) { QVERIFY(createNewDatabase(dir.path())); });
        p.answer(PromptAnswer::No);
        // Without ulk.mdb, a tmp.mdb may be the only copy of the data.
        QVERIFY(test::writeAll(dir.file("tmp.mdb"), "data"));
        MainWindow w(dir.path());
        QVERIFY(w.load());
        // tmp.mdb must survive start-up untouched once ulk.mdb turns up.
        QVERIFY(!w.startFailed() && QFile::exists(dir.file("tmp.mdb")));
        QCOMPARE(p.prompts.size(), 1);
        QCOMPARE(p.prompts[0].text, QString("V adresári - chýba súbor -ulk.mdb-, pokúste sa o obnovu archívu !"));
        QCOMPARE(p.prompts[0].title, QString("Upozornenie"));
        QCOMPARE(p.prompts[0].icon, PromptIcon::Critical);
        QCOMPARE(p.prompts[0].buttons, PromptButtons::YesNo);
        QVERIFY(p.unexpected.isEmpty());
    }

    void missingFileNoTwiceThenYesHandsOverToRestore()
    {
        test::ProgramDir dir(false);
        ScriptedPrompter p;
        // Two No answers and then Yes: each No repeats the question and Yes ends it, so three
        // questions and a failed load are expected.
        p.answer(PromptAnswer::No).answer(PromptAnswer::No).answer(PromptAnswer::Yes);
        MainWindow w(dir.path());
        QVERIFY(!w.load());
        QVERIFY(w.startFailed());
        // Only prompts beginning with the missing-file text are counted; any other prompt after
        // Yes is ignored.
        const int questions = std::count_if(p.prompts.begin(), p.prompts.end(), [](const test::Prompt &pr) {
            return pr.text.startsWith("V adresári - chýba súbor");
        });
        QCOMPARE(questions, 3);
        // Opening never creates the missing file.
        QVERIFY(!QFile::exists(dir.dbPath()));
    }

    // A link at ulk.mdb that leads to no file is told with where it leads;
    // nothing is made at its end.
    void linkLeadingNowhereIsToldAndNothingIsMade()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QTemporaryDir share;
        const QString target = share.filePath("register.mdb");
        // The real file is replaced by a symbolic link whose target, inside the temporary folder,
        // was never created.
        QVERIFY(QFile::remove(dir.dbPath()) && QFile::link(target, dir.dbPath()));
        QVERIFY(!w.load() && w.startFailed() && !w.centralWidget()->isEnabled());
        QCOMPARE(p.texts(), QStringList{"Program nemôže pracovať, databázu ulk.mdb nie je možné otvoriť.\nulk.mdb je "
                                        "symbolický odkaz na súbor, ktorý neexistuje (" + target
                                        + "); odkaz ani súbor sa nezmenili"});
        // Hidden and system entries are included, so even a journal or lock file created at the
        // target would make this fail.
        QVERIFY(QDir(share.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden));
    }

    // A path too long for SQLite is told by that cause; at the limit, 504 bytes, the program starts.
    void deepFolderIsToldByItsCause()
    {
        test::ProgramDir dir;
        // 504 bytes must be accepted and 505 refused. Each pass has its own prompter, so texts()
        // holds only that pass's messages.
        for (const int bytes : {504, 505}) {
            // deepFolder is expected to give a folder whose ulk.mdb path has the given byte count,
            // as the count in the refusal message shows; an empty result means it failed.
            const QString deep = test::deepFolder(dir.path(), bytes);
            QVERIFY(!deep.isEmpty() && QFile::copy(dir.dbPath(), deep + "/ulk.mdb"));
            ScriptedPrompter p;
            MainWindow w(deep);
            QCOMPARE(w.load(), bytes == 504);
            QCOMPARE(p.texts(), bytes == 504 ? QStringList() : QStringList{
                "Program nemôže pracovať. Cesta k súboru ulk.mdb je pre databázový systém SQLite príliš dlhá: má "
                "505 bajtov a SQLite prijme najviac 504 bajtov (písmeno s diakritikou zaberá 2 bajty). Presuňte "
                "program s databázou ulk.mdb do priečinka s kratšou cestou, napríklad bližšie ku koreňu disku.\n"
                + deep + "/ulk.mdb"});
        }
    }

    void unusableDatabaseIsToldOnceAndLeftUntouched_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("random bytes") << 0;
        QTest::newRow("empty file") << 1;
        QTest::newRow("database without the tables") << 2;
        QTest::newRow("a table missing") << 3;
        QTest::newRow("file cut short") << 4;
    }

    void unusableDatabaseIsToldOnceAndLeftUntouched()
    {
        QFETCH(int, kind);
        // Only kinds 3 and 4 start from a real register, which they then damage. Kinds 0 to 2
        // write their own file in its place.
        test::ProgramDir dir(kind >= 3);
        if (kind == 0) {
            // 8192 bytes from a fixed formula: not a database, and the same on every run.
            QByteArray junk;
            for (int i = 0; i < 8192; ++i)
                junk.append(char((i * 7919 + 13) % 251));
            QVERIFY(test::writeAll(dir.dbPath(), junk));
        } else if (kind == 1) {
            QVERIFY(test::writeAll(dir.dbPath(), {}));
        } else if (kind == 2) {
            // A separate connection name keeps the program's own connection out of this. The
            // handle is cleared before removeDatabase so that the connection is no longer in use
            // when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plain");
            db.setDatabaseName(dir.dbPath());
            QVERIFY(db.open());
            QSqlQuery(db).exec("CREATE TABLE other (a TEXT)");
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("plain");
        } else if (kind == 4) {
            QFile f(dir.dbPath());
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Halving the size keeps the start of the SQLite file but drops the rest of its pages.
            QVERIFY(f.resize(f.size() / 2));
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plain");
            db.setDatabaseName(dir.dbPath());
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("DROP TABLE odbstar"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("plain");
        }
        // Hash and size are taken before the window runs, so any write made by the failed start
        // would show up.
        const QByteArray before = fileHash(dir.dbPath());
        const qint64 sizeBefore = QFileInfo(dir.dbPath()).size();
        ScriptedPrompter p;
        p.answer(PromptAnswer::Ok);
        MainWindow w(dir.path());
        // The window is shown before load, so the test can check that the failed start hides it
        // again.
        w.show();
        QVERIFY(!w.load());
        QVERIFY(w.startFailed());
        QCOMPARE(p.prompts.size(), 1);
        QCOMPARE(p.prompts[0].text, QString("Program nemôže pracovať, je nutný reštart počítača !"));
        QCOMPARE(p.prompts[0].title, QString());
        QCOMPARE(p.prompts[0].icon, PromptIcon::Exclamation);
        QCOMPARE(p.prompts[0].buttons, PromptButtons::Ok);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.centralWidget()->isEnabled());
        QVERIFY(!w.menuBar()->isEnabled());
        QVERIFY(!Database::isOpen());
        QCOMPARE(fileHash(dir.dbPath()), before);
        QCOMPARE(QFileInfo(dir.dbPath()).size(), sizeBefore);
        // No rollback journal may be left beside the file either.
        QVERIFY(!QFile::exists(dir.dbPath() + "-journal"));
    }

    void normalStartState()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        // A fixed day makes the derived school year predictable, and cleanup clears it.
        Clock::setToday(QDate(2026, 12, 9));
        QVERIFY(w.load());
        QVERIFY(p.prompts.isEmpty());
        QCOMPARE(w.listMode(), 0);
        for (const char *b : {"CmdNovy", "cmdOprava", "cmdHladaj", "cmdVymaz"})
            QVERIFY2(!button(w, b)->isEnabled(), b);
        QCOMPARE(button(w, "CmdNovy")->text(), QString("Nový"));
        QCOMPARE(button(w, "cmdOprava")->text(), QString("Oprava údajov"));
        QCOMPARE(button(w, "cmdHladaj")->text(), QString("Hľadaj"));
        QCOMPARE(button(w, "cmdVymaz")->text(), QString("Výmaz "));
        // isVisibleTo checks that the button stays hidden even once the window is shown, which
        // load alone does not do.
        QVERIFY(!button(w, "CmdSort")->isVisibleTo(&w));
        QCOMPARE(w.schoolYear(), QString("2026/2027"));
        auto *frame = w.findChild<QFrame *>("Frame2");
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(157, 157, 206));
        // The menus with their items in order.
        QStringList menus;
        for (QAction *a : w.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, QStringList({"Tlač", "Servis", "Koniec"}));
        QStringList print;
        for (QAction *a : w.menuBar()->actions().at(0)->menu()->actions())
            print << a->text();
        QCOMPARE(print, QStringList({"Zostava klientov zoradena podľa veku",
                                     "Zostava klientov zoradená podľa spôsobu vzdelávania",
                                     "Evidenčný počet zamestnancov", "Odborná starostlivosť",
                                     "Dopĺňajúce ukazovatele", "Zoznam klientov"}));
        QStringList service;
        for (QAction *a : w.menuBar()->actions().at(1)->menu()->actions())
            service << a->text();
        QCOMPARE(service, QStringList({"Archivácia dát", "Obnova archivovaných dát"}));
        QCOMPARE(w.findChild<QLabel *>("Label2")->text(), QString("   ZAMESTNANCI"));
        QCOMPARE(w.findChild<Tile *>("Picture6")->toolTip(),
                 QString("Nastaví školský rok pre tvorbu výkazov v tvare RR/RR+1 resp. RRRR/RRRR+1"));
    }

    // --------------------------------------------------------- school year

    void derivedSchoolYear_data()
    {
        // The expected year turns over on the first of October, not in September. Any day up to
        // the end of September, the first of September included, belongs to the school year that
        // began in the previous calendar year.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("year");
        QTest::newRow("30 September") << QDate(2025, 9, 30) << "2024/2025";
        QTest::newRow("1 October") << QDate(2025, 10, 1) << "2025/2026";
        QTest::newRow("31 December") << QDate(2025, 12, 31) << "2025/2026";
        QTest::newRow("1 January") << QDate(2026, 1, 1) << "2025/2026";
        QTest::newRow("31 August") << QDate(2026, 8, 31) << "2025/2026";
        QTest::newRow("1 September") << QDate(2026, 9, 1) << "2025/2026";
    }

    void derivedSchoolYear()
    {
        QFETCH(QDate, today);
        QFETCH(QString, year);
        test::ProgramWindow program;
        MainWindow &w = program.window;
        Clock::setToday(today);
        QVERIFY(w.load());
        QCOMPARE(w.schoolYear(), year);
    }

    void changeSchoolYear_data()
    {
        // answers are typed into the box in turn, messages are the refusals expected between them,
        // and label is the year shown at the end.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("messages");
        const QString len = "Chybna dlzka vstupu, zadaj v tvare rok/rok+1";
        const QString bad = "Chybne zadany datum,zadaj v tvare rok/rok+1";
        QTest::newRow("yy/yy") << QStringList{"25/26"} << "2025/2026" << QStringList{};
        QTest::newRow("yyyy/yyyy") << QStringList{"2025/2026"} << "2025/2026" << QStringList{};
        // The typed century is ignored, and the century is taken from the two-digit year itself:
        // 25 gives 2025, 99/00 gives 1999/2000 and 80 gives 1980.
        QTest::newRow("centuries not examined") << QStringList{"1925/1926"} << "2025/2026" << QStringList{};
        QTest::newRow("99/00") << QStringList{"99/00"} << "1999/2000" << QStringList{};
        QTest::newRow("80/81 is one school year") << QStringList{"80/81"} << "1980/1981" << QStringList{};
        QTest::newRow("blanks around") << QStringList{"  19/20 "} << "2019/2020" << QStringList{};
        QTest::newRow("current year") << QStringList{"2026/2027"} << "2026/2027" << QStringList{};
        // After a refusal the box comes back, and an empty answer then leaves the derived year,
        // just as blanks alone do.
        QTest::newRow("hyphen") << QStringList{"2025-2026", ""} << "2026/2027" << QStringList{bad};
        // The two halves must be consecutive years in order: 25/27 and 26/25 are refused and 24/25
        // is accepted.
        QTest::newRow("not consecutive") << QStringList{"25/27", "26/25", "24/25"} << "2024/2025"
                                         << QStringList{bad, bad};
        QTest::newRow("seven characters") << QStringList{"2025/26", "25/26"} << "2025/2026" << QStringList{len};
        // Trace: "+5/06" and "1./2." have the five-character length of yy/yy but are not digits. "
        // 5/ 6" trimmed is four characters, a length neither form has. "05/06" is then accepted as
        // 2005/2006.
        QTest::newRow("signs and points") << QStringList{"+5/06", "1./2.", " 5/ 6", "05/06"} << "2005/2006"
                                          << QStringList{bad, bad, len};
        QTest::newRow("blanks only") << QStringList{"   "} << "2026/2027" << QStringList{};
    }

    void changeSchoolYear()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, label);
        QFETCH(QStringList, messages);
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        Clock::setToday(QDate(2026, 12, 9));
        QVERIFY(w.load());
        // Each refused answer is followed by its message (OK only), then the box again.
        for (int i = 0; i < answers.size(); ++i) {
            p.type(answers.at(i));
            if (i < messages.size())
                p.answer(PromptAnswer::Ok);
        }
        click(w, "lblSkolskyRok");
        QCOMPARE(w.schoolYear(), label);
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join("; ")));
        QStringList shown;
        // Every input box shows the derived year, whatever was typed earlier. Only the refusals
        // are collected, for comparison with messages.
        for (const test::Prompt &pr : p.prompts) {
            if (pr.kind == test::Prompt::Input) {
                QCOMPARE(pr.text, QString("Aktuálny školský rok je: '2026/2027' zadaj iný,ak nevyhovuje "));
                QCOMPARE(pr.title, QString("Školský rok"));
                QCOMPARE(pr.defaultText, QString("2026/2027"));
            } else {
                shown << pr.text;
                QCOMPARE(pr.title, QString("Chybová správa"));
                QCOMPARE(pr.icon, PromptIcon::Exclamation);
            }
        }
        QCOMPARE(shown, messages);
    }

    void cancelKeepsAUserYearAndTheDialogProposesTheDerivedOne()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        Clock::setToday(QDate(2026, 12, 9));
        QVERIFY(w.load());
        // Label8 and lblSkolskyRok both open the box. The typed 19/20 sets a user year, and
        // cancelling a second box keeps that year while the box still proposes the derived one.
        p.type("19/20");
        click(w, "Label8");
        QCOMPARE(w.schoolYear(), QString("2019/2020"));
        p.cancelInput();
        click(w, "lblSkolskyRok");
        QCOMPARE(w.schoolYear(), QString("2019/2020"));
        QCOMPARE(p.prompts.last().defaultText, QString("2026/2027"));
        QVERIFY(p.unexpected.isEmpty());
    }

    // --------------------------------------------------------------- lists

    void captionsPerMode()
    {
        test::ProgramWindow program;
        MainWindow &w = program.window;
        QVERIFY(program.start());
        // Label1 switches to the client list (mode 1), and later Label2 switches to the employees
        // (mode 2).
        click(w, "Label1");
        QCOMPARE(w.listMode(), 1);
        QCOMPARE(button(w, "CmdNovy")->text(), QString("Nový klient"));
        QCOMPARE(button(w, "cmdHladaj")->text(), QString("Hľadaj klienta"));
        QCOMPARE(button(w, "cmdVymaz")->text(), QString("Výmaz klienta"));
        QCOMPARE(button(w, "cmdOprava")->text(), QString("Oprava údajov"));
        QVERIFY(button(w, "CmdSort")->isVisible());
        QCOMPARE(button(w, "CmdSort")->text(), QString("Trieď (katalógové číslo)"));
        // An empty client list: only New is enabled and has the focus.
        QVERIFY(button(w, "CmdNovy")->isEnabled());
        QVERIFY(!button(w, "cmdOprava")->isEnabled());
        QVERIFY(!button(w, "cmdHladaj")->isEnabled());
        QVERIFY(!button(w, "cmdVymaz")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), button(w, "CmdNovy"));
        auto *grid = w.findChild<QTableView *>("dbgKlient");
        QVERIFY(grid->isVisible());
        QStringList heads;
        for (int c = 0; c < 4; ++c)
            heads << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(heads, QStringList({"Meno", "Priezvisko", "Dát.nar.", "Kat.číslo"}));

        click(w, "Label2");
        QCOMPARE(w.listMode(), 2);
        QCOMPARE(button(w, "CmdNovy")->text(), QString("Nový zamestnanec"));
        QCOMPARE(button(w, "cmdHladaj")->text(), QString("Hľadaj zamestnanca"));
        QCOMPARE(button(w, "cmdVymaz")->text(), QString("Výmaz zamestnanca"));
        QVERIFY(!button(w, "CmdSort")->isVisible());
        auto *psych = w.findChild<QTableView *>("dbgPsych");
        QVERIFY(psych->isVisible());
        QVERIFY(!grid->isVisible());
        heads.clear();
        for (int c = 0; c < 3; ++c)
            heads << psych->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(heads, QStringList({"Meno", "Priezvisko", "Pracovné zaradenie"}));
    }

    // A click the user made while the client list was being read, before
    // the waiting window showed, runs once the reading is over, however long
    // it took: the list read whole, then the employees' list.
    void clickDuringALongWaitRunsAfterIt()
    {
        if (Parts::machine() < 2)
            QSKIP("the list is read in parts only on a machine that runs two side by side");
        test::ProgramWindow program;
        MainWindow &w = program.window;
        QVERIFY(program.start());
        // Rowids far apart: the list is read in parts, which the window thread waits for.
        for (const int rowid : {1, 60000})
            test::sql("INSERT INTO k_zaklad (rowid, idkod, meno, priezv, katcis) VALUES (?, ?, ?, ?, ?)",
                      {rowid, QString("KLIENT%1").arg(rowid), "Eva", "Nová", QString::number(rowid)});
        // LongWork shows this WaitingWindow during long work. The gate holds the work back until
        // open turns true, so the test decides how long the wait lasts.
        WaitingWindow waiting;
        LongWork::setView(&waiting);
        std::atomic<bool> open{false};
        LongWork::setWorkGate([&open] {
            while (!open)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        // queued allows one attempt only, on the first tick. The click is queued only if the
        // waiting window has not appeared yet, as an early click by a user would be.
        bool queued = false, shown = false;
        QElapsedTimer since;
        since.start();
        QTimer turn;
        turn.setInterval(10);
        // The timer ticks only while the click below keeps an event loop turning during the read.
        // Once frmCakanie is seen, or after ten seconds, the gate opens and the read can finish.
        connect(&turn, &QTimer::timeout, [&] {
            for (QWidget *t : QApplication::topLevelWidgets())
                shown = shown || (t->objectName() == "frmCakanie" && t->isVisible());
            if (!queued && !shown)
                test::queueClick(w.findChild<QLabel *>("Label2"));
            queued = true;
            open = shown || since.elapsed() > 10000;
        });
        turn.start();
        // This returns once the read is over. The mode is then still 1 with both rows, and the
        // queued Label2 click runs only afterwards, which QTRY_COMPARE waits for.
        click(w, "Label1");
        turn.stop();
        // Gate and view are reset, so code that runs later is neither blocked nor shown in this
        // window.
        LongWork::setWorkGate({});
        LongWork::setView(nullptr);
        QVERIFY(shown);
        QCOMPARE(w.listMode(), 1);
        QCOMPARE(w.clientList()->rowCount(), 2);
        QTRY_COMPARE(w.listMode(), 2);
    }

    void clientsSortInSlovakOrderAndByCatalogueNumber()
    {
        test::ProgramWindow program;
        MainWindow &w = program.window;
        QVERIFY(program.start());
        // The expected surname order puts lowercase cibuľa before Cibuľa, Č after C, and Ch after
        // H, in line with Slovak collation.
        test::addClient("HUDÁKPE00", "Peter", "Hudák", "100", "2015-03-12");
        test::addClient("CHRAPKJA00", "Ján", "Chrapko", "9");
        test::addClient("ČIERNYAN00", "Anna", "Čierny", "10");
        test::addClient("CIBUĽAEV00", "Eva", "Cibuľa", "02");
        test::addClient("CIBUĽAAD00", "Adam", "cibuľa", "1");
        click(w, "Label1");
        QCOMPARE(column(w.clientList(), 1), QStringList({"cibuľa", "Cibuľa", "Čierny", "Hudák", "Chrapko"}));
        QCOMPARE(column(w.clientList(), 0).first(), QString("Adam"));
        // Row 3 is the only client given a birth date, and it must show as day.month.year without
        // leading zeros.
        QCOMPARE(w.clientList()->data(w.clientList()->index(3, 2)).toString(), QString("12.3.2015"));
        for (const char *b : {"CmdNovy", "cmdOprava", "cmdHladaj", "cmdVymaz"})
            QVERIFY2(button(w, b)->isEnabled(), b);
        QCOMPARE(QApplication::focusWidget(), w.findChild<QTableView *>("dbgKlient"));

        // Catalogue numbers sort as numbers, so 02 falls between 1 and 9 and 100 comes last. The
        // caption then names the other order, the one the next click switches to.
        QTest::mouseClick(button(w, "CmdSort"), Qt::LeftButton);
        QCOMPARE(column(w.clientList(), 3), QStringList({"1", "02", "9", "10", "100"}));
        QCOMPARE(button(w, "CmdSort")->text(), QString("Trieď (priezvisko,meno)"));
        QTest::mouseClick(button(w, "CmdSort"), Qt::LeftButton);
        QCOMPARE(column(w.clientList(), 1).last(), QString("Chrapko"));
        QCOMPARE(button(w, "CmdSort")->text(), QString("Trieď (katalógové číslo)"));
    }

    void editHandsOverKeyAndCaptionThenReturnsToNameOrder()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(program.start());
        test::addClient("KOVACJA00", "Jana", "Kovac", "5");
        test::addClient("ADAMEVA00", "Eva", "Adam", "7");
        click(w, "Label1");
        // KOVACJA00 has catalogue number 5, below 7, so in catalogue order it is the first row and
        // the current one.
        QTest::mouseClick(button(w, "CmdSort"), Qt::LeftButton); // catalogue order: Kovac first
        auto *grid = w.findChild<QTableView *>("dbgKlient");
        QCOMPARE(w.clientList()->row(grid->currentIndex().row()).idkod, QString("KOVACJA00"));
        SharedState seen;
        // The shared state is copied while the client window is still open, since it reads 0 once
        // the window closes. Storno then closes the window.
        auto closeWindow = [&](QWidget *dlg) {
            seen = shared();
            QTest::mouseClick(dlg->findChild<QPushButton *>("cmdStorno"), Qt::LeftButton);
        };
        test::whenModal("ulk::ClientWindow", closeWindow);
        QTest::mouseClick(button(w, "cmdOprava"), Qt::LeftButton);
        QCOMPARE(seen.recordMode, quint8(2));
        QCOMPARE(seen.currentRecordId, QString("KOVACJA00"));
        // The caption is the key, then space, colon, space, then the first name, two spaces and
        // the surname.
        QCOMPARE(seen.recordCaption, QString("KOVACJA00 : Jana  Kovac"));
        QCOMPARE(shared().recordMode, quint8(0));
        // Back in name order, on the edited client; the toggle keeps its caption.
        QCOMPARE(column(w.clientList(), 1), QStringList({"Adam", "Kovac"}));
        // Row 1 in name order is KOVACJA00, the edited client, so the cursor followed the record.
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(button(w, "CmdSort")->text(), QString("Trieď (priezvisko,meno)"));
        // Tile 1 ends in the chosen colour after the edit.
        QCOMPARE(w.tileColour(1), QColor(185, 255, 185));

        test::whenModal("ulk::ClientWindow", closeWindow);
        QTest::mouseClick(button(w, "CmdNovy"), Qt::LeftButton);
        // New opens the window in mode 1 with no key and no caption.
        QCOMPARE(seen.recordMode, quint8(1));
        QVERIFY(seen.currentRecordId.isEmpty());
        QVERIFY(seen.recordCaption.isEmpty());
        QVERIFY(p.unexpected.isEmpty());
    }

    void employeesWithoutAJobFunctionAreNotListed()
    {
        test::ProgramWindow program;
        MainWindow &w = program.window;
        QVERIFY(w.load());
        test::addEmployee("NOVÁJA00", "Jana", "Nová", 4);
        // A job code with no job function, such as 42 here, keeps the employee out of the list.
        // The others appear in surname order with the name of their function.
        test::addEmployee("BEZFUN00", "Peter", "Bez", 42);
        test::addEmployee("O'NEILMA00", "Mary", "O'Neil", 2);
        click(w, "Label2");
        QCOMPARE(column(w.employeeList(), 1), QStringList({"Nová", "O'Neil"}));
        QCOMPARE(column(w.employeeList(), 2), QStringList({"Psychológ", "Špeciálny pedagóg"}));
    }

    // ------------------------------------------------------------ side bar

    void sideBarColours()
    {
        test::ProgramWindow program;
        MainWindow &w = program.window;
        QVERIFY(program.start());
        // design is tile 1's colour at start, before any hover. A tile that has not been touched
        // keeps it.
        const QColor design = w.tileColour(1);
        const QColor normal(255, 255, 217), hoverC(255, 255, 168), chosen(185, 255, 185);
        // The first hover after start paints only the hovered tile.
        hover(w, 4);
        QCOMPARE(w.tileColour(4), hoverC);
        QCOMPARE(w.labelColour("Label4"), hoverC);
        QCOMPARE(w.tileColour(6), design);
        // From tile 4 straight onto tile 6: 4 takes its rest colour, and tile 6
        // paints all three of its controls.
        hover(w, 6);
        QCOMPARE(w.tileColour(6), hoverC);
        QCOMPARE(w.labelColour("Label8"), hoverC);
        QCOMPARE(w.labelColour("lblSkolskyRok"), hoverC);
        // A tile that is left goes to normal, not to design, while tile 1, never hovered, still
        // shows design.
        QCOMPARE(w.tileColour(4), normal);
        QCOMPARE(w.labelColour("Label4"), normal);
        QCOMPARE(w.tileColour(1), design);
        hover(w, 1);
        QCOMPARE(w.tileColour(6), normal);
        QCOMPARE(w.labelColour("Label8"), normal);
        QCOMPARE(w.labelColour("lblSkolskyRok"), normal);
        // A click on the picture of tile 1: hover colour stays, the next hover is swallowed.
        clickPicture(w, 1);
        QCOMPARE(w.listMode(), 1);
        QCOMPARE(w.tileColour(1), hoverC);
        // The picture click sets skipNextHover, and the hover it swallows clears it.
        QVERIFY(w.skipNextHover());
        hover(w, 2);
        QCOMPARE(w.tileColour(2), design); // swallowed: nothing painted
        QCOMPARE(w.tileColour(1), hoverC);
        QVERIFY(!w.skipNextHover());
        hover(w, 2);
        QCOMPARE(w.tileColour(2), hoverC);
        // Once the next hover is honoured, tile 1, the tile of the list being shown, takes the
        // chosen colour rather than normal.
        QCOMPARE(w.tileColour(1), chosen);
        // The label "ZAMESTNANCI" swallows no hover; tile 1 turns normal at once.
        click(w, "Label2");
        QVERIFY(!w.skipNextHover());
        QCOMPARE(w.tileColour(1), normal);
        QCOMPARE(w.tileColour(2), hoverC);
        hover(w, 4);
        // Hovering elsewhere turns list tile 2 chosen. A second click on its label paints it
        // chosen at once and records it as chosenTile.
        QCOMPARE(w.tileColour(2), chosen);
        // Clicking the same list tile again paints it chosen at once.
        click(w, "Label2");
        QCOMPARE(w.tileColour(2), chosen);
        QCOMPARE(w.chosenTile(), 2);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
