// Printing from the preview through a print system of the test's own: cupsd
// with a cups-pdf queue "PDF", the job's PDF read where cups-pdf writes it.
#include "reports/ui/PreviewDialog.h"
#include "support/PrintServer.h"
#include "support/ScriptedPrompter.h"
#include "support/reports/ReportTexts.h"
#include "support/ui/WhenModal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace ulk;
using namespace ulk::report;
using Choice = std::function<void(QWidget *)>;
Q_DECLARE_METATYPE(Choice)

class PrintSystemTest : public QObject {
    Q_OBJECT
    test::PrintServer m_server; // made first: libcups reads CUPS_SERVER once
    QTemporaryDir m_home;       // where the print dialog would put a file of its own
    const ReportDocument m_doc = test::listOf(57 * 5, QStringLiteral("Zoznam klientov ") + m_server.tag());

    // Prints the 5-page list from its preview on page 2, the printer PDF and
    // the options chosen in the print dialog, then "Tlačiť"; before it,
    // whatever happens to the print system while the dialog is open.
    void print(const Choice &choose, const std::function<void()> &meanwhile = {})
    {
        PreviewDialog dlg(m_doc);
        dlg.show();
        dlg.showPage(1);
        auto armed = std::make_shared<bool>(true);
        test::whenModal("QPrintDialog", [&, armed](QWidget *dialog) {
            if (!*armed)
                return;
            auto *printers = dialog->findChild<QComboBox *>("printers");
            if (printers->findText("PDF") >= 0)
                printers->setCurrentIndex(printers->findText("PDF"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            for (QAbstractButton *b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::ResetRole) // the options below
                    QTest::mouseClick(b, Qt::LeftButton);
            choose(dialog);
            if (meanwhile)
                meanwhile();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        dlg.print();
        *armed = false; // a dialog that never came is not answered later
    }

    static Choice clicking(const char *radio, const std::function<void(QWidget *)> &then = {})
    {
        return [=](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton *>(radio), Qt::LeftButton);
            if (then)
                then(dialog);
        };
    }

    static Choice pageList(const char *list, int pageSet = 0)
    {
        return clicking("pagesRadioButton", [=](QWidget *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>("pagesLineEdit"), list);
            dialog->findChild<QComboBox *>("pageSetCombo")->setCurrentIndex(pageSet);
        });
    }

    // The first client of each page printed.
    QStringList printedFirsts(const QString &job)
    {
        QStringList firsts;
        for (const QString &page : m_server.printedPages(job))
            firsts << page.section(QLatin1Char('\n'), 0, 0).trimmed();
        return firsts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.failure().isEmpty(), qPrintable(m_server.failure()));
        qputenv("HOME", m_home.path().toLocal8Bit());
    }

    void init() { QVERIFY2(m_server.freshQueue(), qPrintable(m_server.failure())); }

    // With no printer the user is told so before any dialog, and no file is written.
    void noPrinterIsTold_data()
    {
        QTest::addColumn<bool>("serviceRuns");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no print service") << false << "tlačový systém nie je spustený";
        QTest::newRow("no queue") << true << "nie je nainštalovaná žiadna tlačiareň";
    }
    void noPrinterIsTold()
    {
        QFETCH(bool, serviceRuns);
        QFETCH(QString, cause);
        if (serviceRuns)
            QVERIFY(m_server.run("lpadmin", {"-x", "PDF"}));
        else
            m_server.stop();
        test::ScriptedPrompter p;
        p.answer(PromptAnswer::Ok);
        print([](QWidget *) {});
        QCOMPARE(p.texts(), QStringList({"Nie je k dispozícii žiadna tlačiareň. Zostavu môžete uložiť tlačidlom "
                                         "„Uložiť ako PDF“.\n" + cause}));
        QCOMPARE(p.prompts[0].title, QString("Informácia"));
        QCOMPARE(QDir(m_home.path()).entryList(QDir::Files), QStringList());
    }

    // A job that the print system does not take is told with its cause, and no job stays.
    void refusedJobIsTold_data()
    {
        QTest::addColumn<QStringList>("command"); // what happens while the dialog is open
        QTest::addColumn<QString>("cause");
        QTest::newRow("queue refuses jobs") << QStringList{"cupsreject", "PDF"} << "tlačiareň PDF neprijíma úlohy";
        QTest::newRow("queue removed") << QStringList{"lpadmin", "-x", "PDF"} << "tlačiareň PDF už neexistuje";
        QTest::newRow("service stopped") << QStringList() << "tlačový systém nie je spustený";
    }
    void refusedJobIsTold()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, cause);
        test::ScriptedPrompter p;
        p.answer(PromptAnswer::Ok);
        print([](QWidget *) {}, [&] {
            if (command.isEmpty())
                m_server.stop();
            else
                QVERIFY(m_server.run(command.first(), command.mid(1)));
        });
        QCOMPARE(p.texts(), QStringList({"Zostavu sa nepodarilo vytlačiť.\n" + cause}));
        QCOMPARE(p.prompts[0].title, QString("Chybová správa"));
        QVERIFY(m_server.start());
        QCOMPARE(m_server.jobs(), QStringList());
    }

    // The pages chosen arrive, each once and in order; a stopped queue holds the job without a word.
    void chosenPagesArrive_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QStringList>("firsts");
        QTest::newRow("list") << pageList("3-4,1") << QStringList{"Klient 0", "Klient 114", "Klient 171"};
        QTest::newRow("list, odd pages") << pageList("2-5", 1) << QStringList{"Klient 114", "Klient 228"};
        QTest::newRow("from to, odd pages") << clicking("printRange", [](QWidget *dialog) {
            dialog->findChild<QSpinBox *>("from")->setValue(2);
            dialog->findChild<QSpinBox *>("to")->setValue(5);
            dialog->findChild<QComboBox *>("pageSetCombo")->setCurrentIndex(1);
        }) << QStringList{"Klient 114", "Klient 228"};
        QTest::newRow("current page twice") << clicking("printCurrentPage", [](QWidget *dialog) {
            dialog->findChild<QSpinBox *>("copies")->setValue(2);
        }) << QStringList{"Klient 57", "Klient 57"};
    }
    void chosenPagesArrive()
    {
        QFETCH(Choice, choice);
        QFETCH(QStringList, firsts);
        QVERIFY(m_server.run("cupsdisable", {"PDF"}));
        test::ScriptedPrompter p;
        print(choice);
        QCOMPARE(p.texts(), QStringList());
        const QStringList held = m_server.jobs();
        QCOMPARE(held.size(), 1);
        QVERIFY(m_server.run("cupsenable", {"PDF"}));
        QCOMPARE(printedFirsts(held.first()), firsts);
        QCOMPARE(QDir(m_home.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(PrintSystemTest)
#include "PrintSystemTest.moc"
