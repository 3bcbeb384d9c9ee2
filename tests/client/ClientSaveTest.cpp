/*
 * Tests that saving the client record window writes the register correctly: renames that move
 * every row to the new key, pasted text, save-and-new, a failed save, code strings, a date check
 * by keyboard, and columns the user never touched. Each test builds a ProgramWindow and unpacks
 * its directory, its ScriptedPrompter p and its main window w. Where rows are added by SQL before
 * the window opens, w.load() comes first and program.show() after. The client window is driven
 * through the test helpers, and then the stored rows are read back with SQL. Each test ends with
 * p.unexpected empty, so no prompt came that the script did not expect.
 */
#include "ClientWindowDriver.h"

#include "data/Database.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QListView>
#include "common/ui/CodePicker.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace ulk;
using test::ScriptedPrompter;

namespace {

// Every column of a table's rows as SQL literals: '' is not Null.
QString quoted(const QString &table)
{
    // Builds one SQL expression for every column of the table: each name is wrapped in quote() and
    // joined by ||'|'||, so columns a and b give quote(a)||'|'||quote(b). quote() writes NULL as
    // NULL and an empty string as '', so the compared text tells the two apart.
    const QString columns = test::scalar(QString("SELECT group_concat('quote(' || name || ')', '||''|''||') "
                                                 "FROM pragma_table_info('%1')").arg(table)).toString();
    // Joins every row's rendering with ';' into one string, which can be compared before and after
    // a save. The table name is pasted into the query, so only fixed test names are passed.
    return test::scalar(QString("SELECT group_concat(%1, ';') FROM %2").arg(columns, table)).toString();
}

} // namespace

class ClientSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so each test starts with no program left open by the one
    // before.
    void cleanup() { test::closeProgram(); }

    // Two clients with rows in every table; only the first is renamed, and the second is the
    // reference for where the renamed key must end up.
    void renameMovesEveryRowOfTheClient()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        test::addClient("KOVÁČOMÁ00", "Mária", "Kováčová", "1");
        test::addClient("NOVÁKJÁ00", "Ján", "Novák", "2");
        test::addRowsEverywhere("KOVÁČOMÁ00");
        test::addRowsEverywhere("NOVÁKJÁ00");
        test::sql("UPDATE k_memo SET u_zhrn = 'zhrnutie' WHERE idkod = 'KOVÁČOMÁ00'");
        test::sql("UPDATE k_navstevy SET datum = '2024-01-05' WHERE idkod = 'KOVÁČOMÁ00'");
        QVERIFY(program.show());
        QVERIFY(test::inClientWindowOf(w, "KOVÁČOMÁ00", [&](ClientWindow *window) {
            QCOMPARE(window->subRecordList(SubRecordListModel::Kind::Visits)->rowCount(), 1);
            QCOMPARE(window->subRecordList(SubRecordListModel::Kind::Visits)->lineAt(0), QString("05.01.2024"));
            QCOMPARE(window->memoField(5)->toPlainText(), QString("zhrnutie"));
            // The expected key takes the first six characters of the uppercased surname,
            // apostrophe included, then two of the first name and 00: O'neilová and Mária give
            // O'NEIL + MÁ + 00.
            test::retype(window->field(1), "o'neilová");
            test::clickButton(window, "cmdZap");
            QVERIFY(!window->isVisible());
        }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
        const QString renamed = "O'NEILMÁ00";
        QCOMPARE(shared().currentRecordId, renamed);
        QCOMPARE(test::scalar("SELECT priezv FROM k_zaklad WHERE idkod = ?", {renamed}).toString(), QString("O'neilová"));
        QCOMPARE(test::scalar("SELECT u_zhrn FROM k_memo WHERE idkod = ?", {renamed}).toString(), QString("zhrnutie"));
        // Every table of the register with a client key: the old key nowhere.
        QCOMPARE(test::placesHolding("KOVÁČOMÁ00"), QStringList());
        // Both clients got rows from addRowsEverywhere, so after the move the renamed key must
        // appear in exactly the places that the untouched one does.
        QCOMPARE(test::placesHolding(renamed), test::placesHolding("NOVÁKJÁ00"));
        // Each k_ table with a client key still holds two rows, one per client: the rename moved
        // rows and neither dropped nor duplicated them.
        for (const QString &t : test::tablesWithColumn("idkod").filter("k_"))
            QCOMPARE(test::rowCount(t), 2);
        // The main window's list stands on the renamed client.
        const int row = w.currentRow();
        QVERIFY(row >= 0);
        QCOMPARE(w.clientList()->row(row).idkod, renamed);
    }

    // An address copied from an e-mail or a table keeps its words apart.
    void aPastedAddressKeepsItsWordsApart()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        test::addClient("NOVÁKJÁ00", "Ján", "Novák", "2");
        QVERIFY(program.show());
        QVERIFY(test::inClientWindowOf(w, "NOVÁKJÁ00", [&](ClientWindow *window) {
            test::retype(window->field(12), QString());
            // The tab and the CRLF pair must each turn into one space: "Hlavná
            // 12\tKošice\r\nSever" becomes "Hlavná 12 Košice Sever", with no double space from
            // \r\n.
            QGuiApplication::clipboard()->setText("Hlavná 12\tKošice\r\nSever");
            QTest::keySequence(window->field(12), QKeySequence::Paste);
            QCOMPARE(window->field(12)->text(), QString("Hlavná 12 Košice Sever"));
            test::clickButton(window, "cmdZap");
            QVERIFY(!window->isVisible());
        }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
        QCOMPARE(test::scalar("SELECT ulica FROM k_zaklad").toString(), QString("Hlavná 12 Košice Sever"));
    }

    // The key is given at the first store of the basic data; a later change of the first name must
    // still move the key of rows that were added after that store.
    void renameAfterTheFirstSave()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(test::openClient(w, QString(), [&](ClientWindow *window) {
            test::typeAndPress("Mária");
            test::typeAndPress("Kováčová");
            test::retype(window->field(6), "9");
            test::clickButton(window, "cmdZaklUd");
            QCOMPARE(shared().currentRecordId, QString("KOVÁČOMÁ00"));
            // Counts register commits before a second store with nothing changed; an equal count
            // shows that an unchanged store writes nothing.
            const quint32 commits = test::commitsOfRegister();
            test::clickButton(window, "cmdZaklUd");
            QCOMPARE(test::commitsOfRegister(), commits);
            // Rows the sub-record tabs store meanwhile under the client's key.
            test::sql("INSERT INTO k_surodenci (idkod, meno) VALUES ('KOVÁČOMÁ00', 'Peter')");
            // Inserted directly into the database while the window is open, so the rename must
            // find rows it never loaded.
            test::sql("INSERT INTO k_navstevy (idkod, datum) VALUES ('KOVÁČOMÁ00', '2024-02-01')");
            test::retype(window->field(0), "Zuzana");
            test::clickButton(window, "cmdZap");
            QVERIFY(!window->isVisible());
        }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
        QCOMPARE(test::rowCount("k_zaklad"), 1);
        // Zuzana replaces MÁ with ZU in the key, and every table follows.
        QCOMPARE(test::scalar("SELECT idkod FROM k_zaklad").toString(), QString("KOVÁČOZU00"));
        QCOMPARE(test::scalar("SELECT idkod FROM k_memo").toString(), QString("KOVÁČOZU00"));
        QCOMPARE(test::scalar("SELECT idkod FROM k_surodenci").toString(), QString("KOVÁČOZU00"));
        QCOMPARE(test::scalar("SELECT idkod FROM k_navstevy").toString(), QString("KOVÁČOZU00"));
    }

    // cmdzapNew saves the shown client and leaves the same window open on an empty new record.
    void saveAndNewShowsAnEmptyClient()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        test::addClient("KOVÁČOMÁ00", "Mária", "Kováčová", "1");
        test::sql("UPDATE k_zaklad SET kon_pomer = 'matka', matvla = 1, postih = '3', matka = 'Jana' "
                  "WHERE idkod = 'KOVÁČOMÁ00'");
        test::sql("INSERT INTO k_navstevy (idkod, datum) VALUES ('KOVÁČOMÁ00', '2024-02-01')");
        QVERIFY(program.show());
        QVERIFY(test::inClientWindowOf(w, "KOVÁČOMÁ00", [&](ClientWindow *window) {
            QVERIFY(window->pages().option(4)->isChecked());
            QVERIFY(window->field(19)->isEnabled());
            test::clickTab(window, 1);
            test::clickButton(window, "cmdzapNew");
            QVERIFY(window->isVisible());
            // Record mode 1 is the mode the failed new-record save also expects, with no current
            // key and no caption.
            QCOMPARE(shared().recordMode, quint8(1));
            QCOMPARE(shared().currentRecordId, QString());
            QCOMPARE(shared().recordCaption, QString());
            // The title still names the client just saved, while every field and option below is
            // already reset.
            QCOMPARE(window->windowTitle(), QString("Údaje klientaKOVÁČOMÁ00 : Mária  Kováčová"));
            QCOMPARE(window->tabs()->currentIndex(), 0);
            QCOMPARE(test::focusedField(window), 0);
            QVERIFY(window->button("cmdZaklUd")->isVisible());
            // Tabs 1 to 13 stay shut until the new client's basic data are stored, as for any new
            // record.
            for (int t = 1; t < 14; ++t)
                QVERIFY(!window->tabs()->isTabEnabled(t));
            for (int i = 0; i < 57; ++i)
                QCOMPARE(window->field(i)->text(), QString());
            for (int i = 4; i <= 6; ++i)
                QVERIFY(!window->pages().option(i)->isChecked());
            QVERIFY(window->pages().option(1)->isChecked());
            QVERIFY(!window->field(19)->isEnabled());
            QCOMPARE(window->subRecordList(SubRecordListModel::Kind::Visits)->rowCount(), 0);
            test::typeAndPress("Eva");
            test::typeAndPress("Malá");
            test::retype(window->field(6), "2");
            test::clickButton(window, "cmdZap");
        }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
        QCOMPARE(test::rowCount("k_zaklad"), 2);
        // The new client gets nothing from the previous one's contact relation or flags, and the
        // saved one keeps its code string.
        QCOMPARE(test::scalar("SELECT kon_pomer FROM k_zaklad WHERE idkod = 'MALÁEV00'").toString(), QString());
        QCOMPARE(test::scalar("SELECT matvla FROM k_zaklad WHERE idkod = 'MALÁEV00'").toInt(), 0);
        QCOMPARE(test::scalar("SELECT postih FROM k_zaklad WHERE idkod = 'KOVÁČOMÁ00'").toString(), QString("3"));
    }

    void aFailedSaveKeepsTheWindowAndTheInput()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        // Aborts every insert into k_memo, so the save fails partway. The empty k_zaklad
        // afterwards shows that nothing of that save was kept.
        test::sql("CREATE TRIGGER refuse BEFORE INSERT ON k_memo BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        QVERIFY(program.show());
        // Answers the error prompt that the failed save must raise.
        p.answer(PromptAnswer::Ok);
        QVERIFY(test::inClientWindowOf(w, QString(), [&](ClientWindow *window) {
            test::typeAndPress("Mária");
            test::typeAndPress("Kováčová");
            test::retype(window->field(6), "3");
            test::clickButton(window, "cmdZap");
            QVERIFY(window->isVisible());
            QCOMPARE(p.prompts.size(), 1);
            QCOMPARE(p.prompts[0].text, QString("Údaje klienta sa nepodarilo zapísať, v databáze zostali bez zmeny.\n"
                                                "databáza zápis odmietla (kód 1811)"));
            // The typed input survives the failure, and the window stays in new-record mode with
            // no key.
            QCOMPARE(window->field(1)->text(), QString("Kováčová"));
            QCOMPARE(shared().currentRecordId, QString());
            QCOMPARE(shared().recordMode, quint8(1));
        }));
        QCOMPARE(test::rowCount("k_zaklad"), 0);
    }

    void disabilityStringsAndAMissingMemoRow()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        // The stored code string is nine characters, with six trailing blanks, while otepos holds
        // just "4". Each character fills one slot, and a blank slot shows as empty.
        test::sql("INSERT INTO k_zaklad (idkod, meno, priezv, katcis, postih, otepos) "
                  "VALUES ('KOVÁČOMÁ00', 'Mária', 'Kováčová', '1', '235      ', '4')");
        QVERIFY(program.show());
        QVERIFY(test::inClientWindowOf(w, "KOVÁČOMÁ00", [&](ClientWindow *window) {
            const QStringList shownSlots = {"2", "3", "5", "", "", "", "", "", ""};
            for (int i = 0; i < 9; ++i)
                QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("textPosK%1").arg(i))->text(), shownSlots[i]);
            QVERIFY(window->field(19)->isEnabled());
            QVERIFY(!window->field(34)->isEnabled());
            QVERIFY(window->field(49)->isEnabled());
            // Three digits are taken out of the ten codes, so seven items are left in the client's
            // list.
            QCOMPARE(window->pages().associatedList(BasicDataPages::Client)->count(), 7);
            for (int m = 0; m < 6; ++m)
                QCOMPARE(window->memoField(m)->toPlainText(), QString());
            // The client has no k_memo row; typing into a memo on tab 8 must create it on save.
            test::clickTab(window, 8);
            test::typeText(window->memoField(2), "plán");
            test::clickButton(window, "cmdZap");
        }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
        QCOMPARE(test::scalar("SELECT postih FROM k_zaklad").toString(), QString("235      "));
        QCOMPARE(test::scalar("SELECT matpos FROM k_zaklad").toString(), QString(""));
        QCOMPARE(test::scalar("SELECT otepos FROM k_zaklad").toString(), QString("4"));
        QCOMPARE(test::scalar("SELECT ip_ulkz FROM k_memo WHERE idkod = 'KOVÁČOMÁ00'").toString(), QString("plán"));
    }

    void pageDownAndEnterSaves()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        p.answer(PromptAnswer::Ok);
        QVERIFY(test::openClient(w, QString(), [&](ClientWindow *window) {
            test::typeAndPress("Eva");
            test::typeAndPress("Malá");
            test::retype(window->field(6), "8");
            // A date that cannot be stored is not saved as no date.
            window->field(17)->setText("31.2.2005");
            // PageDown with no text moves the focus to cmdZap, and Return there starts the save.
            test::typeAndPress(QString(), Qt::Key_PageDown);
            QCOMPARE(QApplication::focusWidget(), window->button("cmdZap"));
            test::typeAndPress(QString(), Qt::Key_Return);
            QVERIFY(window->isVisible());
            // 31.2.2005 is refused with a prompt, and the focus returns to the date field instead
            // of storing an empty date.
            QCOMPARE(p.texts(), QStringList({"Zadaný dátum neexistuje, zadaj v tvare dd.mm.rrrr!"}));
            QCOMPARE(test::focusedField(window), 17);
            window->field(17)->setText("28.2.2005");
            QTest::mouseClick(window->button("cmdZap"), Qt::LeftButton);
            QVERIFY(!window->isVisible());
        }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
        QCOMPARE(test::scalar("SELECT datevi FROM k_zaklad WHERE idkod = 'MALÁEV00'").toString(), QString("2005-02-28"));
    }

    // A row from elsewhere holds '' where the window gives no value, or the
    // reverse, and a surname with a line break: what the user leaves stays.
    void untouchedColumnsStayAsStored()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(w.load());
        // The surname holds CRLF. The field shows it as one space, but a save without edits must
        // not write that form back.
        test::addClient("BALÁŽŽI00", "Žigmund", "Bal\r\náž", "1", "");
        test::sql("UPDATE k_zaklad SET ulica = 'Stará 1', obec = '', matvek = ''");
        test::sql("UPDATE k_memo SET u_zhrn = ''");
        // Snapshot of both tables and the commit count before any window opens.
        const QString before = quoted("k_zaklad") + quoted("k_memo");
        const quint32 commits = test::commitsOfRegister();
        QVERIFY(program.show());
        // First pass saves without edits and expects no commit; second changes the street and
        // expects one commit, as commits + quint32(true).
        for (const QString &street : {QString(), QString("Nová 2")})
            QVERIFY(test::inClientWindowOf(w, "BALÁŽŽI00", [&](ClientWindow *window) {
                if (!street.isEmpty())
                    test::retype(window->field(12), street);
                else
                    QCOMPARE(window->field(1)->text(), QString("Bal áž"));
                test::clickButton(window, "cmdZap");
                QCOMPARE(test::commitsOfRegister(), commits + quint32(!street.isEmpty()));
            }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
        // Only the street literal may differ; the '' and NULL values and the CRLF surname stay
        // byte for byte.
        QCOMPARE(quoted("k_zaklad") + quoted("k_memo"), QString(before).replace("'Stará 1'", "'Nová 2'"));
    }

    // The apostrophe must survive the insert, the key, reopening and an update of another field.
    void anOneilSurname()
    {
        test::ProgramWindow program;
        auto &[dir, p, w] = program;
        QVERIFY(test::openClient(w, QString(), [&](ClientWindow *window) {
            test::typeAndPress("Seán");
            test::typeAndPress("O'Neil");
            test::retype(window->field(6), "4");
            test::clickButton(window, "cmdZap");
        }));
        QCOMPARE(test::scalar("SELECT priezv FROM k_zaklad WHERE idkod = ?", {"O'NEILSE00"}).toString(), QString("O'Neil"));
        // Selects the client in the main list and opens it for editing with cmdOprava.
        QVERIFY(test::selectClient(w, "O'NEILSE00"));
        QVERIFY(test::inClientWindow(test::mainButton(w, "cmdOprava"), [&](ClientWindow *window) {
            QCOMPARE(window->field(1)->text(), QString("O'Neil"));
            test::retype(window->field(0), "Sean");
            test::clickButton(window, "cmdZap");
        }));
        QCOMPARE(test::scalar("SELECT meno FROM k_zaklad WHERE idkod = ?", {"O'NEILSE00"}).toString(), QString("Sean"));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
    }

};

QTEST_MAIN(ClientSaveTest)
#include "ClientSaveTest.moc"
