/*
 * Tests the field check procedures by pairing a FieldEdit's text with a scripted answer to any
 * message the check raises. Each data-driven slot fills a field either as typed or as loaded. It
 * then scripts what the ScriptedPrompter answers, runs one check, and compares the returned
 * CheckResult, the field's text afterward and the single prompt recorded. The small CheckForm
 * wires a check to the Enter key, so focus and selection can be tested through real key events.
 * One slot uses QtPrompter instead and presses Enter on real QMessageBox dialogs.
 */
#include "common/SharedState.h"
#include "common/ui/FieldEdit.h"
#include "common/ui/FieldProcedures.h"
#include "common/ui/QtPrompter.h"
#include "employee/ui/EmployeeWindow.h"
#include "statement/ui/StatementBox.h"
#include "support/ProgramDir.h"
#include "support/ScriptedPrompter.h"
#include "support/ui/WhenModal.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace ulk;
using test::ScriptedPrompter;

// Registers the three enums as metatypes so that QTest::addColumn and QFETCH can carry them as row
// values.
Q_DECLARE_METATYPE(ulk::CheckResult)
Q_DECLARE_METATYPE(ulk::PromptAnswer)
Q_DECLARE_METATYPE(ulk::PromptButtons)

namespace {

// A form of three fields where Enter runs a check on the first one and, as
// the record windows do, moves on only when the user did not choose Retry.
class CheckForm : public QWidget {
public:
    // Each field gets this form as its event filter, so key presses reach eventFilter before the
    // field sees them. The enterAsTab test shows Enter walking first, second, third and back to
    // first.
    explicit CheckForm(std::function<CheckResult(FieldEdit *)> check) : m_check(std::move(check))
    {
        auto *l = new QVBoxLayout(this);
        for (FieldEdit *f : {&first, &second, &third}) {
            l->addWidget(f);
            f->installEventFilter(this);
        }
    }
    // Only key presses are examined; every other event passes on by returning false. Enter or
    // Return on the first field runs the check. When retry() reports true for its result, the text
    // is selected and the key consumed, so focus stays. Otherwise, and for the other two fields,
    // enterAsTab decides; it returns false for keys other than Enter, so those reach the field.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // The cast holds because the filter is installed only on the three FieldEdit members.
        auto *f = static_cast<FieldEdit *>(o);
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (f == &first && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (retry(m_check(f))) {
                f->selectAll();
                return true;
            }
        }
        return enterAsTab(f, key);
    }
    // Public so that the tests can focus, type into and read each field directly.
    FieldEdit first, second, third;

private:
    // Called only for Enter on the first field; its result decides whether focus stays there.
    std::function<CheckResult(FieldEdit *)> m_check;
};

// Types the text into a field as the user would, so that it counts as changed.
void typeInto(FieldEdit &f, const QString &text)
{
    // Loading an empty text first clears the change flag, so the flag checked below reflects only
    // the setText calls. Setting the text a field already holds counts as no change, so an empty
    // target needs the detour on the next line.
    f.loadText(QString());
    if (text.isEmpty())
        f.setText("a"); // typed and erased again
    f.setText(text);
    QVERIFY(f.dataChanged());
}

// Gives a field the text of a table row: typed by the user (changed) or
// loaded from the register as it was stored.
void fill(FieldEdit &f, const QString &text, bool changed)
{
    // Rows use changed to tell whether the check procedure treats the text as edited; loaded text
    // is skipped by most checks.
    if (changed)
        typeInto(f, text);
    else
        f.loadText(text);
}

} // namespace

class FieldProceduresTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function, so the shared Esc flag starts false in every
    // slot.
    void init() { shared().comboEscPressed = false; }

    // Single-line fields of every kind: a tab or line break set or pasted
    // between words becomes a blank, other control characters are dropped,
    // and so are the characters that turn the direction of text.
    void singleLineFieldsDropControlCharacters()
    {
        // The temporary program directory is what EmployeeWindow is constructed on, so its
        // TextPsych0 field can be reached below.
        test::ProgramDir dir;
        EmployeeWindow employee(dir.path());
        FieldEdit field;
        StatementBox box(0, 0, nullptr);
        // The same checks run on a bare FieldEdit, a StatementBox and the EmployeeWindow line edit
        // named TextPsych0. All three are driven through the QLineEdit type, so the filtering must
        // hold for calls made through that base class.
        for (QLineEdit *e : {static_cast<QLineEdit *>(&field), static_cast<QLineEdit *>(&box), employee.findChild<QLineEdit *>("TextPsych0")}) {
            // The tab and the CR LF pair each become one blank, while the bell and escape
            // characters vanish without leaving a blank.
            e->setText("Ján\tKo\r\nváč\a\x1b");
            QCOMPARE(e->text(), QString("Ján Ko váč"));
            e->setText("Ko");
            // Pasted at the cursor after Ko: the tab becomes a blank, and the line feed ending the
            // clipboard text is dropped rather than left as a trailing blank.
            QGuiApplication::clipboard()->setText("vá\tč\n");
            e->paste();
            QCOMPARE(e->text(), QString("Ková č"));
            // Every embedding, override and isolate control (U+202A to U+202E, U+2066 to U+2069)
            // is removed, while the real blank between the words stays.
            e->setText("\u202EJán\u202A\u202B\u202C\u202D \u2066Kováč\u2067\u2068\u2069");
            QCOMPARE(e->text(), QString("Ján Kováč"));
            // Pasting goes through the same removal, so the override character in the clipboard
            // does not reach the field.
            QGuiApplication::clipboard()->setText("\u202Eová");
            e->paste();
            QCOMPARE(e->text(), QString("Ján Kováčová"));
            // The zero-width joiner and space, soft hyphen, byte order mark and the tag character
            // U+E0001 are all removed. U+E0001 is a surrogate pair in the QString and goes as a
            // whole, leaving only the real blank.
            e->setText("Ko\u200Dvá\u200Dčie\u00AD\uFEFFová \u200BEva\U000E0001");
            QCOMPARE(e->text(), QString("Kováčieová Eva"));
        }
    }

    // loadText sets text as stored, clears dataChanged and emits loaded once; a different setText
    // or a typed key sets the flag again.
    void fieldEditChangeFlag()
    {
        FieldEdit f;
        QVERIFY(!f.dataChanged());
        QSignalSpy loaded(&f, &FieldEdit::loaded);
        f.loadText("Nitra");
        QCOMPARE(f.text(), QString("Nitra"));
        QVERIFY(!f.dataChanged());
        QCOMPARE(loaded.count(), 1);
        f.setText("Nitra"); // the same text is no change
        QVERIFY(!f.dataChanged());
        f.setText("Trnava"); // a program write
        QVERIFY(f.dataChanged());
        f.loadText("Trnava");
        QVERIFY(!f.dataChanged());
        QTest::keyClicks(&f, "x"); // a user edit
        QVERIFY(f.dataChanged());
        // Tag and index are plain stored values, read back as they were set.
        f.setTag("BK");
        f.setIndex(13);
        QCOMPARE(f.tag(), QString("BK"));
        QCOMPARE(f.index(), 13);
    }

    // --- confirmFix ----------------------------------------------------------
    void confirmFix_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("Yes") << PromptAnswer::Yes << true;
        QTest::newRow("No") << PromptAnswer::No << false;
    }
    // The answer row decides the result: Yes gives true and No gives false.
    void confirmFix()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, result);
        ScriptedPrompter p;
        p.answer(answer);
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grabMouse(); // a press that the question interrupted
        QCOMPARE(QWidget::mouseGrabber(), &w);
        // The expected prompt below shows the message with " Opraviť ?" appended, asked as a
        // critical Yes/No question with the first button as default.
        QCOMPARE(ulk::confirmFix("Súčet riadkov nesedí."), result);
        QCOMPARE(p.prompts.size(), 1);
        QCOMPARE(p.prompts[0].text, QString("Súčet riadkov nesedí. Opraviť ?"));
        QCOMPARE(p.prompts[0].title, QString("Chyba !"));
        QCOMPARE(p.prompts[0].icon, PromptIcon::Critical);
        QCOMPARE(p.prompts[0].buttons, PromptButtons::YesNo);
        QCOMPARE(p.prompts[0].defaultButton, 0);
        QVERIFY(p.unexpected.isEmpty());
        // After the question no widget holds the mouse grab set above, so confirmFix releases it.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // --- enterAsTab ----------------------------------------------------------
    void enterAsTab()
    {
        // The check always accepts, so Enter on any field just moves focus; the ScriptedPrompter
        // must record no prompt at all.
        ScriptedPrompter p;
        CheckForm form([](FieldEdit *) { return CheckResult::Accepted; });
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.second.setFocus();
        QTRY_VERIFY(form.second.hasFocus());
        QTest::keyClicks(&form.second, "ab");
        QCOMPARE(form.second.text(), QString("ab")); // other keys pass untouched
        QVERIFY(form.second.hasFocus());
        // Return on the second field moves focus to the third and is consumed, as the unchanged
        // text below confirms.
        QTest::keyClick(&form.second, Qt::Key_Return);
        QTRY_VERIFY(form.third.hasFocus());
        QCOMPARE(form.second.text(), QString("ab")); // Enter never reached the field
        // Keypad Enter counts as Enter too, and from the last field the focus wraps back to the
        // first.
        QTest::keyClick(&form.third, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(form.first.hasFocus());
        // Called directly, enterAsTab returns false for keys other than Enter, Tab included, and
        // moves no focus.
        QVERIFY(!ulk::enterAsTab(&form.first, Qt::Key_A));
        QVERIFY(!ulk::enterAsTab(&form.first, Qt::Key_Tab));
        QVERIFY(form.first.hasFocus());
        QVERIFY(p.prompts.isEmpty());
    }

    // --- checkSex ------------------------------------------------------------
    void checkSex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<PromptAnswer>("answer"); // Ok: no message expected
        QTest::addColumn<CheckResult>("result");
        QTest::addColumn<QString>("after");
        const auto none = PromptAnswer::Ok;
        // Changed text is reduced to an upper-case M or Z taken from its first letter, so "muž"
        // becomes M; empty text is accepted as it is.
        QTest::newRow("m") << "m" << true << none << CheckResult::Accepted << "M";
        QTest::newRow("Z") << "Z" << true << none << CheckResult::Accepted << "Z";
        QTest::newRow("word") << "muž" << true << none << CheckResult::Accepted << "M";
        QTest::newRow("empty") << "" << true << none << CheckResult::Accepted << "";
        // "Žena" is refused. Retry returns Retry with the text kept, while Cancel clears the field
        // and returns Accepted so that the caller moves on.
        QTest::newRow("Ž, Retry") << "Žena" << true << PromptAnswer::Retry << CheckResult::Retry << "Žena";
        QTest::newRow("Ž, Cancel") << "Žena" << true << PromptAnswer::Cancel << CheckResult::Accepted << "";
        QTest::newRow("x, Cancel") << "x" << true << PromptAnswer::Cancel << CheckResult::Accepted << "";
        // Unchanged text is not checked at all: a bad "x" raises no message and "m" is not
        // upper-cased.
        QTest::newRow("unchanged bad text") << "x" << false << none << CheckResult::Accepted << "x";
        QTest::newRow("unchanged lower case") << "m" << false << none << CheckResult::Accepted << "m";
    }
    void checkSex()
    {
        QFETCH(QString, text);
        QFETCH(bool, changed);
        QFETCH(PromptAnswer, answer);
        QFETCH(CheckResult, result);
        QFETCH(QString, after);
        ScriptedPrompter p;
        p.answerUnlessOk(answer);
        FieldEdit f;
        fill(f, text, changed);
        QCOMPARE(ulk::checkSex(&f), result);
        QCOMPARE(f.text(), after);
        QVERIFY(p.unexpected.isEmpty());
        // A message is expected exactly when the row scripts an answer other than Ok. Default
        // index 1 here is Cancel, matching the real box tested below.
        QCOMPARE(p.prompts.size(), answer == PromptAnswer::Ok ? 0 : 1);
        if (!p.prompts.isEmpty())
            expectPrompt(p.prompts[0], "Pohlavie môže nadobudnúť len hodnotu M alebo Z!", PromptButtons::RetryCancel, 1);
    }

    // --- checkDisability -----------------------------------------------------
    void checkDisability_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("duplicateTest");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<CheckResult>("result");
        QTest::addColumn<QString>("after");
        const auto none = PromptAnswer::Ok;
        // With the duplicate test off, a held code such as 3 still passes, and a value outside 0
        // to 9 such as 12 is Skipped without any message.
        QTest::newRow("no test, held code") << "3" << true << false << none << CheckResult::Accepted << "3";
        QTest::newRow("no test, out of range") << "12" << true << false << none << CheckResult::Skipped << "12";
        // With the test on, 0 and empty pass and a free code such as 4 is Skipped quietly. A code
        // held in any slot, the first (3) or a later one (5), raises the duplicate message.
        QTest::newRow("test, 0") << "0" << true << true << none << CheckResult::Accepted << "0";
        QTest::newRow("test, empty") << "" << true << true << none << CheckResult::Accepted << "";
        QTest::newRow("test, free code") << "4" << true << true << none << CheckResult::Skipped << "4";
        QTest::newRow("test, dominant held, Retry") << "3" << true << true << PromptAnswer::Retry << CheckResult::Retry << "3";
        QTest::newRow("test, associated held, Cancel") << "5" << true << true << PromptAnswer::Cancel << CheckResult::Accepted << "";
        // Unchanged text skips the check, so even a held code passes silently.
        QTest::newRow("unchanged held code") << "3" << false << true << none << CheckResult::Accepted << "3";
    }
    void checkDisability()
    {
        QFETCH(QString, text);
        QFETCH(bool, changed);
        QFETCH(bool, duplicateTest);
        QFETCH(PromptAnswer, answer);
        QFETCH(CheckResult, result);
        QFETCH(QString, after);
        ScriptedPrompter p;
        p.answerUnlessOk(answer);
        FieldEdit f;
        fill(f, text, changed);
        // Nine slots: the first three hold 3, 1 and 5, the rest are blanks.
        const QStringList codeSlots = {"3", "1", "5", " ", " ", " ", " ", " ", " "};
        QCOMPARE(ulk::checkDisability(&f, duplicateTest, "K", codeSlots), result);
        QCOMPARE(f.text(), after);
        QVERIFY(p.unexpected.isEmpty());
        QCOMPARE(p.prompts.size(), answer == PromptAnswer::Ok ? 0 : 1);
        if (!p.prompts.isEmpty())
            expectPrompt(p.prompts[0], "Postihnutie môže nadobudnúť len hodnotu 1 až 9 bez duplicít !",
                         PromptButtons::RetryCancel, 1);
    }

    // --- checkBirthNumber ----------------------------------------------------
    void checkBirthNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("dateBefore");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<CheckResult>("result");
        QTest::addColumn<QString>("numberAfter");
        QTest::addColumn<QString>("sexAfter");
        QTest::addColumn<QString>("dateAfter");
        const auto none = PromptAnswer::Ok;
        // Sex starts as "x" in every row, so "x" afterward means nothing was derived. The date is
        // filled only when it was empty, as "3.4.2005" surviving next to a valid number shows.
        QTest::newRow("man, empty date filled") << "8001010006" << true << "" << none << CheckResult::Accepted
                                                << "8001010006" << "M" << "01.01.1980";
        QTest::newRow("woman, date kept") << "0552150005" << true << "3.4.2005" << none << CheckResult::Accepted
                                          << "0552150005" << "Z" << "3.4.2005";
        // The month may be raised by 20 for men or 70 for women, so 23 and 73 both read as March.
        // The sex follows from which offset was used.
        QTest::newRow("boy of 2004, month plus 20") << "0423150002" << true << "" << none << CheckResult::Accepted
                                                    << "0423150002" << "M" << "15.03.2004";
        QTest::newRow("girl of 2004, month plus 70") << "0473150007" << true << "" << none << CheckResult::Accepted
                                                     << "0473150007" << "Z" << "15.03.2004";
        // Abort clears the number and returns Accepted; Retry keeps it and returns Retry; Ignore
        // keeps it and returns Accepted. In every refused case neither sex nor date is written.
        QTest::newRow("nine digits, Abort") << "800101005" << true << "" << PromptAnswer::Abort
                                            << CheckResult::Accepted << "" << "x" << "";
        QTest::newRow("not divisible, Retry") << "8001010007" << true << "" << PromptAnswer::Retry
                                              << CheckResult::Retry << "8001010007" << "x" << "";
        QTest::newRow("not divisible, Ignore") << "8001010007" << true << "" << PromptAnswer::Ignore
                                               << CheckResult::Accepted << "8001010007" << "x" << "";
        QTest::newRow("31 April, Ignore") << "8004310006" << true << "" << PromptAnswer::Ignore
                                          << CheckResult::Accepted << "8004310006" << "x" << "";
        QTest::newRow("zeros, Abort") << "0000000000" << true << "" << PromptAnswer::Abort
                                      << CheckResult::Accepted << "" << "x" << "";
        // Unchanged numbers, valid or not, are not examined, so even a valid one derives no sex or
        // date.
        QTest::newRow("unchanged invalid") << "8001010007" << false << "" << none << CheckResult::Accepted
                                           << "8001010007" << "x" << "";
        QTest::newRow("unchanged valid derives nothing") << "8001010006" << false << "" << none
                                                         << CheckResult::Accepted << "8001010006" << "x" << "";
        QTest::newRow("empty") << "" << true << "" << none << CheckResult::Accepted << "" << "x" << "";
    }
    void checkBirthNumber()
    {
        QFETCH(QString, number);
        QFETCH(bool, changed);
        QFETCH(QString, dateBefore);
        QFETCH(PromptAnswer, answer);
        QFETCH(CheckResult, result);
        QFETCH(QString, numberAfter);
        QFETCH(QString, sexAfter);
        QFETCH(QString, dateAfter);
        ScriptedPrompter p;
        p.answerUnlessOk(answer);
        FieldEdit num, sex, date;
        fill(num, number, changed);
        // Loaded rather than typed, so the marker starts unchanged and any change afterward comes
        // from the check.
        sex.loadText("x");
        date.loadText(dateBefore);
        QCOMPARE(ulk::checkBirthNumber(&num, &sex, &date), result);
        QCOMPARE(num.text(), numberAfter);
        QCOMPARE(sex.text(), sexAfter);
        QCOMPARE(date.text(), dateAfter);
        QVERIFY(p.unexpected.isEmpty());
        QCOMPARE(p.prompts.size(), answer == PromptAnswer::Ok ? 0 : 1);
        // Default index 0 is Abort of the Abort/Retry/Ignore set, as the real message box test
        // confirms.
        if (!p.prompts.isEmpty())
            expectPrompt(p.prompts[0], "Nesprávne rodné číslo ,opraviť ?", PromptButtons::AbortRetryIgnore, 0);
        if (sexAfter != "x")
            QVERIFY(sex.dataChanged()); // the derived values count as changes of those fields
    }

    // The sex and date targets may be null. A valid woman's number, month 51 being January plus
    // 50, is accepted without any prompt.
    void birthNumberWithoutTargets()
    {
        ScriptedPrompter p;
        FieldEdit num;
        typeInto(num, "8051010000");
        QCOMPARE(ulk::checkBirthNumber(&num, nullptr, nullptr), CheckResult::Accepted);
        QVERIFY(p.prompts.isEmpty());
    }

    // --- checkDate -----------------------------------------------------------
    void checkDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<CheckResult>("result");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        const auto none = PromptAnswer::Ok;
        // The first text is for malformed input; the second is for well-formed dates that do not
        // exist in the calendar.
        const QString bad = "Chybný dátum, zadaj v tvare dd.mm.rrrr!";
        const QString gone = "Zadaný dátum neexistuje, zadaj v tvare dd.mm.rrrr!";
        QTest::newRow("empty") << "" << true << none << CheckResult::Accepted << "" << "";
        QTest::newRow("blanks only") << "  " << true << none << CheckResult::Accepted << "" << "";
        // A two-digit year is widened to four digits, with 99 becoming 1999 and 70 becoming 2070.
        // Day and month are neither padded nor stripped of zeros.
        QTest::newRow("short year") << "1.2.99" << true << none << CheckResult::Accepted << "1.2.1999" << "";
        QTest::newRow("padded") << "01.02.1999" << true << none << CheckResult::Accepted << "01.02.1999" << "";
        QTest::newRow("blanks") << "1. 2. 70" << true << none << CheckResult::Accepted << "1.2.2070" << "";
        // Unlike the other checks, checkDate rewrites the text even when it was loaded unchanged.
        QTest::newRow("no gate: loaded text normalised") << "5.6.71" << false << none << CheckResult::Accepted << "5.6.1971" << "";
        // On Retry the field keeps the typed text with its blanks removed but the year not
        // widened, here "1.2.999".
        QTest::newRow("three-digit year, Retry") << "1. 2.999" << true << PromptAnswer::Retry << CheckResult::Retry << "1.2.999" << bad;
        QTest::newRow("letters, Cancel") << "zajtra" << true << PromptAnswer::Cancel << CheckResult::Accepted << "" << bad;
        QTest::newRow("31 February, Retry") << "31.2.2020" << true << PromptAnswer::Retry << CheckResult::Retry << "31.2.2020" << gone;
        QTest::newRow("31 April, Cancel") << "31. 4. 99" << true << PromptAnswer::Cancel << CheckResult::Accepted << "" << gone;
    }
    void checkDate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        QFETCH(PromptAnswer, answer);
        QFETCH(CheckResult, result);
        QFETCH(QString, after);
        QFETCH(QString, message);
        ScriptedPrompter p;
        p.answerUnlessOk(answer);
        FieldEdit f;
        fill(f, typed, changed);
        QCOMPARE(ulk::checkDate(&f), result);
        QCOMPARE(f.text(), after);
        QVERIFY(p.unexpected.isEmpty());
        // A row with an empty message expects silence. The default index here is 0, Retry of
        // Retry/Cancel, unlike the sex and disability checks.
        QCOMPARE(p.prompts.size(), message.isEmpty() ? 0 : 1);
        if (!p.prompts.isEmpty())
            expectPrompt(p.prompts[0], message, PromptButtons::RetryCancel, 0);
    }

    // --- focus outcome -------------------------------------------------------
    void focusFollowsTheAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("after");
        QTest::newRow("valid date moves on") << "1.2.99" << PromptAnswer::Ok << false << "1.2.1999";
        QTest::newRow("Retry keeps the focus") << "31.2.2020" << PromptAnswer::Retry << true << "31.2.2020";
        QTest::newRow("Cancel moves on, field empty") << "31.2.2020" << PromptAnswer::Cancel << false << "";
    }
    void focusFollowsTheAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, stays);
        QFETCH(QString, after);
        ScriptedPrompter p;
        p.answerUnlessOk(answer);
        // The real date check runs from the Enter key through CheckForm, so the focus outcome
        // depends on retry() applied to its result.
        CheckForm form([](FieldEdit *f) { return ulk::checkDate(f); });
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.first.setFocus();
        QTRY_VERIFY(form.first.hasFocus());
        QTest::keyClicks(&form.first, typed);
        QTest::keyClick(&form.first, Qt::Key_Return);
        // On Retry the first field keeps focus with its whole text selected; otherwise focus moves
        // on to the second field.
        if (stays) {
            QVERIFY(form.first.hasFocus());
            QCOMPARE(form.first.selectedText(), after);
        } else {
            QTRY_VERIFY(form.second.hasFocus());
        }
        QCOMPARE(form.first.text(), after);
        QVERIFY(p.unexpected.isEmpty());
    }

    // --- the real message boxes: Enter chooses the default button -----------
    void enterChoosesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button"); // the default, chosen by Enter
        QTest::addColumn<CheckResult>("result");
        QTest::addColumn<QString>("after");
        QTest::newRow("birth number: Abort") << "birth" << "800101005" << "Nesprávne rodné číslo ,opraviť ?"
                                             << "Abort" << CheckResult::Accepted << "";
        QTest::newRow("date: Retry") << "date" << "1.2.999" << "Chybný dátum, zadaj v tvare dd.mm.rrrr!"
                                     << "Retry" << CheckResult::Retry << "1.2.999";
        QTest::newRow("nonexistent date: Retry") << "date" << "31.2.2020"
                                                 << "Zadaný dátum neexistuje, zadaj v tvare dd.mm.rrrr!"
                                                 << "Retry" << CheckResult::Retry << "31.2.2020";
        QTest::newRow("sex: Cancel") << "sex" << "x" << "Pohlavie môže nadobudnúť len hodnotu M alebo Z!"
                                     << "Cancel" << CheckResult::Accepted << "";
        QTest::newRow("disability: Cancel") << "disability" << "3"
                                            << "Postihnutie môže nadobudnúť len hodnotu 1 až 9 bez duplicít !"
                                            << "Cancel" << CheckResult::Accepted << "";
    }
    void enterChoosesTheDefaultButton()
    {
        QFETCH(QString, check);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(CheckResult, result);
        QFETCH(QString, after);
        // QtPrompter shows real QMessageBox dialogs. whenModal's callback reads the box once it is
        // shown and presses Return, which picks the default button.
        QtPrompter qt;
        setPrompter(&qt);
        QWidget owner;
        FieldEdit f(&owner);
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        typeInto(f, typed);
        QString seenText, seenTitle, seenDefault;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        test::whenModal("QMessageBox", [&](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            // With no default button, seenDefault stays empty and the comparison below fails.
            if (QPushButton *b = box->defaultButton())
                seenDefault = buttonName(box->standardButton(b));
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Skipped is only a start value; each branch replaces it with the check's own result.
        CheckResult r = CheckResult::Skipped;
        if (check == "birth")
            r = ulk::checkBirthNumber(&f, nullptr, nullptr);
        else if (check == "date")
            r = ulk::checkDate(&f);
        else if (check == "sex")
            r = ulk::checkSex(&f);
        else
            r = ulk::checkDisability(&f, true, "K", {"3"});
        // Reset before the comparisons, since a failing QCOMPARE returns at once and would leave
        // the prompter pointing at this local QtPrompter.
        setPrompter(nullptr);
        QCOMPARE(seenText, text);
        // The scripted prompts' Exclamation icon shows as QMessageBox::Warning, under the same
        // title that expectPrompt checks.
        QCOMPARE(seenTitle, QString("Chybová správa"));
        QCOMPARE(seenIcon, QMessageBox::Warning);
        QCOMPARE(seenDefault, button);
        QCOMPARE(r, result);
        QCOMPARE(f.text(), after);
    }

private:
    // Maps a standard button to the name used in the rows; any other button gives "other", which
    // no row expects.
    static QString buttonName(QMessageBox::StandardButton b)
    {
        switch (b) {
        case QMessageBox::Abort: return "Abort";
        case QMessageBox::Retry: return "Retry";
        case QMessageBox::Ignore: return "Ignore";
        case QMessageBox::Cancel: return "Cancel";
        case QMessageBox::Yes: return "Yes";
        case QMessageBox::No: return "No";
        default: return "other";
        }
    }
    // Every message from these field checks shares one title and the exclamation icon; only the
    // text, the buttons and the default index differ between checks.
    static void expectPrompt(const test::Prompt &p, const QString &text, PromptButtons buttons, int defaultButton)
    {
        QCOMPARE(p.text, text);
        QCOMPARE(p.title, QString("Chybová správa"));
        QCOMPARE(p.icon, PromptIcon::Exclamation);
        QCOMPARE(p.buttons, buttons);
        QCOMPARE(p.defaultButton, defaultButton);
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets, focus and clipboard used here need.
// The .moc include is required because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(FieldProceduresTest)
#include "FieldProceduresTest.moc"
