// Printing from the preview through a print system of the test's own.
#include "reports/ui/PreviewDialog.h"
#include "support/PrintServer.h"
#include "support/ScriptedPrompter.h"
#include "support/reports/ReportTexts.h"
#include "support/ui/WhenModal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace ulk;

class PrintSystemTest : public QObject {
    Q_OBJECT
    test::PrintServer m_server; // first: libcups reads CUPS_SERVER once
    QTemporaryDir m_home;       // where the print dialog puts a file of its own
    const report::ReportDocument m_doc = test::listOf(57 * 5, "Zoznam " + m_server.tag());

    // Prints the 5-page list from its preview on the printer PDF, the range chosen (the list and from–to
    // both take the pages); `meanwhile` happens to the print system while the dialog is open ("stop"
    // stops it). What the user was told.
    QStringList print(const QString &meanwhile, const char *range = "printAll", const QString &pages = {}, int set = 0)
    {
        test::ScriptedPrompter p;
        p.answer(PromptAnswer::Ok);
        report::PreviewDialog dlg(m_doc);
        auto armed = std::make_shared<bool>(true); // a dialog that never came is not answered later
        test::whenModal("QPrintDialog", [&, armed](QWidget *d) {
            if (!*armed)
                return;
            auto *printers = d->findChild<QComboBox *>("printers");
            printers->setCurrentIndex(std::max(0, printers->findText("PDF")));
            auto *buttons = d->findChild<QDialogButtonBox *>();
            for (QAbstractButton *b : buttons->buttons()) // the options below
                buttons->buttonRole(b) == QDialogButtonBox::ResetRole ? QTest::mouseClick(b, Qt::LeftButton) : void();
            QTest::mouseClick(d->findChild<QRadioButton *>(range), Qt::LeftButton);
            QTest::keyClicks(d->findChild<QLineEdit *>("pagesLineEdit"), pages);
            d->findChild<QSpinBox *>("to")->setValue(pages.section('-', 1).toInt());
            d->findChild<QSpinBox *>("from")->setValue(pages.section('-', 0, 0).toInt());
            d->findChild<QComboBox *>("pageSetCombo")->setCurrentIndex(set);
            meanwhile == "stop" ? m_server.stop() : void(m_server.run(meanwhile));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        dlg.print();
        *armed = false;
        return p.texts();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.failure.isEmpty(), qPrintable(m_server.failure));
        qputenv("HOME", m_home.path().toLocal8Bit());
    }
    void init() { QVERIFY2(m_server.freshQueue(), qPrintable(m_server.failure)); }

    // No printer, or a job that no queue took, is told with its cause; no job stays, no file is written.
    void toldWithoutJob_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("told");
        const QString none = "Nie je k dispozícii žiadna tlačiareň. Zostavu môžete uložiť tlačidlom „Uložiť ako PDF“.\n";
        const QString failed = "Zostavu sa nepodarilo vytlačiť.\n";
        QTest::newRow("no print system") << "stop" << "" << none + "tlačový systém nie je spustený";
        QTest::newRow("no queue") << "lpadmin -x PDF" << "" << none + "nie je nainštalovaná žiadna tlačiareň";
        QTest::newRow("queue refuses") << "" << "cupsreject PDF" << failed + "tlačiareň PDF neprijíma úlohy";
        QTest::newRow("queue removed") << "" << "lpadmin -x PDF" << failed + "tlačiareň PDF už neexistuje";
        QTest::newRow("print system stopped") << "" << "stop" << failed + "tlačový systém nie je spustený";
    }
    void toldWithoutJob()
    {
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(QString, told);
        before == "stop" ? m_server.stop() : void(m_server.run(before));
        QCOMPARE(print(meanwhile), QStringList{told});
        if (before + meanwhile == "stop")
            QVERIFY(m_server.start());
        QCOMPARE(m_server.run("lpstat -W all -o"), QString());
        QCOMPARE(QDir(m_home.path()).entryList(QDir::Files), QStringList());
    }

    // The pages chosen arrive, each once and in order, after a stopped queue that held the job is started.
    void chosenPagesArrive_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("set"); // odd pages: 1
        QTest::addColumn<QStringList>("firsts");
        QTest::newRow("list") << QByteArray("pagesRadioButton") << "3-4,1" << 0
                              << QStringList{"Klient 0", "Klient 114", "Klient 171"};
        QTest::newRow("list, odd") << QByteArray("pagesRadioButton") << "2-5" << 1 << QStringList{"Klient 114", "Klient 228"};
        QTest::newRow("from to, odd") << QByteArray("printRange") << "2-5" << 1 << QStringList{"Klient 114", "Klient 228"};
    }
    void chosenPagesArrive()
    {
        QFETCH(QByteArray, range);
        QFETCH(QString, pages);
        QFETCH(int, set);
        QFETCH(QStringList, firsts);
        QCOMPARE(print("cupsdisable PDF", range, pages, set), QStringList());
        QCOMPARE(m_server.run("lpstat -o").count("PDF-"), 1); // held
        m_server.run("cupsenable PDF");
        QStringList printed;
        for (const QString &page : m_server.printedPages())
            printed << page.section('\n', 0, 0);
        QVERIFY2(m_server.failure.isEmpty(), qPrintable(m_server.failure));
        QCOMPARE(printed, firsts);
    }
};

QTEST_MAIN(PrintSystemTest)
#include "PrintSystemTest.moc"
