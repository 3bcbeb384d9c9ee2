// The employee pickers of the examinations, care records and recorded
// changes, and the facility picker.
#include "SubRecordDriver.h"

#include "data/CodeList.h"

using namespace ulk;
using namespace ulk::test;

namespace {

// With the employees Ab Cibuľa and Ján Novák stored, opens the client and
// runs fn on a new examination with its employee picker.
bool onNewExamination(Register &r, const std::function<void(ClientWindow *, CodePicker *)> &fn)
{
    // Two employees are stored before the client opens, so the picker's list has exactly two
    // lines: index 0 is AB00 and index 1 is NOVÁKJA00 once the list is sorted by code.
    addEmployee("AB00", "Ab", "Cibuľa");
    addEmployee("NOVÁKJA00", "Ján", "Novák");
    return r.open([&](ClientWindow *w) {
        // The new examination must be started before the picker is fetched, so the callback gets a
        // tab already in edit mode.
        startNew(w, K::Examinations);
        fn(w, codePicker(w, K::Examinations));
    });
}

} // namespace

class SubRecordPickersTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a sub-record kind with a way of opening its employee picker, so every
    // employee picker is checked once with an empty employee list.
    void withoutEmployeesThePickersSaySo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("how"); // 0 click, 1 Enter
        QTest::newRow("examination, click") << int(K::Examinations) << 0;
        QTest::newRow("care record, Enter") << int(K::ActivityRecords) << 1;
        QTest::newRow("change, click") << int(K::ChangeRecords) << 0;
    }
    void withoutEmployeesThePickersSaySo()
    {
        QFETCH(int, kind);
        QFETCH(int, how);
        const K k = K(kind);
        Register r;
        ScriptedPrompter &p = r.prompter;
        // One Ok answer is queued because exactly one prompt is expected, whichever way the picker
        // was opened.
        p.answer(PromptAnswer::Ok);
        QVERIFY(r.open([&](ClientWindow *w) {
            startNew(w, k);
            CodePicker *picker = codePicker(w, k);
            // Both branches try to open the list: a click on the drop-down arrow, or Enter while
            // the picker holds the focus after a tab.
            if (how == 0) {
                clickDropDown(picker);
            } else {
                picker->setFocus(Qt::TabFocusReason);
                QTest::keyClick(picker, Qt::Key_Return);
            }
            // With no employees, the list stays closed and the focus goes back to the family's
            // employee box, so the user can type a key there instead.
            QVERIFY(!picker->view()->isVisible());
            QCOMPARE(focused(), box(w, k, SubRecordFamilies::of(k).employeeBox));
        }));
        // The same single prompt follows a click and an Enter; its trailing space and exclamation
        // mark are part of the expected text.
        QCOMPARE(p.texts(), QStringList({"Chýba zoznam zamestnancov ! "}));
        QCOMPARE(p.prompts[0].title, QString());
        QCOMPARE(p.prompts[0].icon, PromptIcon::Exclamation);
        QCOMPARE(p.prompts[0].buttons, PromptButtons::Ok);
    }

    void theEmployeeList()
    {
        Register r;
        // The employees are stored out of code order, and one first name has spaces around it, to
        // test the sorting and the trimming.
        addEmployee("NOVÁKJA00", " Ján ", "Novák");
        addEmployee("ČERNÁEV01", "Eva", "Černá");
        addEmployee("AB00", "Ab", "Cibuľa");
        QVERIFY(r.open([&](ClientWindow *w) {
            CodePicker *picker = codePicker(w, K::ChangeRecords);
            QCOMPARE(picker->objectName(), QString("DBCZaz"));
            QCOMPARE(picker->toolTip(), QString("výber z číselníka"));
            // The monospaced font keeps the code column and the '|' lined up across lines.
            QCOMPARE(picker->font().family(), QString("Liberation Mono"));
            QStringList lines;
            for (int i = 0; i < picker->count(); ++i)
                lines << picker->itemText(i);
            // Each line is the code padded to nine characters (AB00 plus five spaces), then '|',
            // then the surname and first name joined by two spaces; " Ján " comes out trimmed.
            QCOMPARE(lines, QStringList({"AB00     |Cibuľa  Ab", "ČERNÁEV01|Černá  Eva", "NOVÁKJA00|Novák  Ján"}));
            CodeList &employees = w->subRecords().employees();
            // The code list gives the name with one space, unlike the two spaces in the picker
            // line; index 2 is NOVÁKJA00 after sorting.
            QCOMPARE(employees.name(2), QString("Novák Ján"));
            QCOMPARE(codePicker(w, K::Facilities)->toolTip(), QString("výber zariadenia"));
        }));
    }

    void aPickedKeyFillsTenCharacters()
    {
        Register r;
        addEmployee("AB00", "Ab", "Cibuľa");
        addEmployee("NOVÁKJA00", "Ján", "Novák");
        // One stored care record names NOVÁKJA00, so the later save can only write AB00 if the
        // pick reached the record.
        sql("INSERT INTO k_zaznam_spc (idkod, datum, idkod_P) VALUES (?, '2024-01-11', 'NOVÁKJA00')", {kClient});
        ScriptedPrompter &p = r.prompter;
        QVERIFY(r.open([&](ClientWindow *w) {
            showSub(w, K::ActivityRecords);
            // Edit must come before the pick, because the picker only fills the box of a record
            // being edited.
            clickSub(w, K::ActivityRecords, B::Edit);
            CodePicker *picker = codePicker(w, K::ActivityRecords);
            QVERIFY(clickItem(picker, 0));
            // The picked key is padded to ten characters: AB00 plus six spaces.
            QCOMPARE(box(w, K::ActivityRecords, 3)->text(), QString("AB00      "));
            QCOMPARE(w->subRecords().selectedEmployeeId(), QString("AB00      "));
            QCOMPARE(focused(), box(w, K::ActivityRecords, 3));
            // The employee list's current line follows the picked index 0.
            QCOMPARE(w->subRecords().employees().current(), 0);
            // The box's check takes the picked key.
            QTest::keyClick(box(w, K::ActivityRecords, 3), Qt::Key_Return);
            // The box's check trims the padding, so "AB00      " becomes "AB00" before Save writes
            // it.
            QCOMPARE(box(w, K::ActivityRecords, 3)->text(), QString("AB00"));
            clickSub(w, K::ActivityRecords, B::Save);
        }));
        // The stored row now holds AB00 instead of NOVÁKJA00, so the edit replaced the stored
        // employee.
        QCOMPARE(scalar("SELECT idkod_P FROM k_zaznam_spc").toString(), QString("AB00"));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
    }

    void enterInAnEmployeePickerPicksItsLine()
    {
        Register r;
        ScriptedPrompter &p = r.prompter;
        QVERIFY(onNewExamination(r, [&](ClientWindow *w, CodePicker *picker) {
            picker->setFocus(Qt::TabFocusReason);
            // No line chosen yet: back to the box, nothing copied.
            QTest::keyClick(picker, Qt::Key_Return);
            QCOMPARE(focused(), box(w, K::Examinations, 1));
            QVERIFY(box(w, K::Examinations, 1)->text().isEmpty());
            picker->setCurrentIndex(1);
            picker->setFocus(Qt::TabFocusReason);
            QTest::keyClick(picker, Qt::Key_Return);
            // NOVÁKJA00 has nine characters, so one space pads it to ten.
            QCOMPARE(box(w, K::Examinations, 1)->text(), QString("NOVÁKJA00 "));
            QCOMPARE(w->subRecords().selectedEmployeeId(), QString("NOVÁKJA00 "));
            QCOMPARE(focused(), box(w, K::Examinations, 1));
        }));
        QVERIFY(p.unexpected.isEmpty());
    }

    void escInAnEmployeePickerCopiesNothing()
    {
        Register r;
        ScriptedPrompter &p = r.prompter;
        QVERIFY(onNewExamination(r, [&](ClientWindow *w, CodePicker *picker) {
            QVERIFY(clickItem(picker, 0));
            picker->setFocus(Qt::TabFocusReason);
            picker->setCurrentIndex(1);
            QTest::keyClick(picker, Qt::Key_Escape);
            QVERIFY(subTab(w, K::Examinations)->isInEditMode());
            QCOMPARE(focused(), box(w, K::Examinations, 1));
            // Escape raises the shared flag, which the box's next check reads to skip copying from
            // the picker.
            QVERIFY(shared().comboEscPressed);
            QCOMPARE(box(w, K::Examinations, 1)->text(), QString("AB00      "));
            QCOMPARE(w->subRecords().selectedEmployeeId(), QString("AB00      "));
            // The next check copies nothing from the picker and lowers the flag.
            QTest::keyClick(box(w, K::Examinations, 1), Qt::Key_Return);
            QCOMPARE(box(w, K::Examinations, 1)->text(), QString("AB00      "));
            // After that one check the flag is down again, so a later pick is not ignored.
            QVERIFY(!shared().comboEscPressed);
        }));
        QVERIFY(p.unexpected.isEmpty());
    }

    void theFacilityPicker()
    {
        Register r;
        ScriptedPrompter &p = r.prompter;
        QVERIFY(r.open([&](ClientWindow *w) {
            startNew(w, K::Facilities);
            CodePicker *picker = codePicker(w, K::Facilities);
            CodeList &facilities = w->subRecords().facilities();
            // A single digit is no code: the list opens on its first facility.
            typeText(box(w, K::Facilities, 0), "4");
            clickDropDown(picker);
            QTRY_VERIFY(picker->view()->isVisible());
            QCOMPARE(facilities.current(), 0);
            QCOMPARE(picker->currentIndex(), 0);
            // Each popup is closed, and the test waits for the client window to be active again,
            // so the next click reaches the window and not the fading popup.
            picker->hidePopup();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
            // A listed code: the list opens on that facility.
            retype(box(w, K::Facilities, 0), "04");
            clickDropDown(picker);
            QTRY_VERIFY(picker->view()->isVisible());
            QCOMPARE(facilities.code(facilities.current()), QString("04"));
            // The stored code "04" sits at picker index 3, and the code list's current entry
            // follows it.
            QCOMPARE(picker->currentIndex(), 3);
            picker->hidePopup();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
            // A picked line gives only its code.
            QVERIFY(clickItem(picker, 7));
            // Picking index 7 copies only its code, "08", with no padding and no name, unlike the
            // employee pickers.
            QCOMPARE(box(w, K::Facilities, 0)->text(), QString("08"));
            QCOMPARE(focused(), box(w, K::Facilities, 0));
            QTest::keyClick(box(w, K::Facilities, 0), Qt::Key_Return);
            QCOMPARE(box(w, K::Facilities, 0)->text(), QString("08"));
            // Enter in the code box keeps "08" and moves the focus on to the next box.
            QCOMPARE(focused(), box(w, K::Facilities, 1));
            // Enter in the picker copies its line's code too.
            picker->setFocus(Qt::TabFocusReason);
            // Index 9 holds code "16"; Enter in the picker copies it and returns the focus to the
            // code box.
            picker->setCurrentIndex(9);
            QTest::keyClick(picker, Qt::Key_Return);
            QCOMPARE(box(w, K::Facilities, 0)->text(), QString("16"));
            QCOMPARE(focused(), box(w, K::Facilities, 0));
        }));
        QVERIFY2(p.unexpected.isEmpty(), qPrintable(p.unexpected.join('|')));
    }
};

QTEST_MAIN(SubRecordPickersTest)
#include "SubRecordPickersTest.moc"
