#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS print system of a test's own: cupsd, a child of the test, with its
// configuration, spool and logs in a temporary folder and a Unix socket there
// as its only door. The test process (libcups, Qt's printing) and the CUPS
// tools it runs reach it through CUPS_SERVER, which libcups reads at its
// first call: make the server before anything of the test prints. Its queue
// "PDF" prints through cups-pdf, which writes each job as a PDF where its
// own configuration says.
namespace ulk::test {

class PrintServer {
public:
    PrintServer();  // starts cupsd with the queue PDF
    ~PrintServer(); // stops it; the PDFs of its jobs go too

    // Why the print system could not be had, empty while all went well.
    QString failure() const { return m_failure; }

    // Runs a CUPS tool against this server ("cupsreject", {"PDF"}); false
    // (and failure() says why) when it fails.
    bool run(const QString &tool, const QStringList &arguments);
    // The server running with the queue PDF anew: accepting jobs, started,
    // no job.
    bool freshQueue();
    bool start();
    void stop();

    // A word of this server alone: in the title of a job, it tells the PDF
    // that cups-pdf made of it from another server's of the same job id.
    QString tag() const;
    // The ids of the jobs, of every state, that the server holds.
    QStringList jobs();
    // Once the job has completed: the text of each page of the PDF that
    // cups-pdf made of it, the job titled with tag().
    QStringList printedPages(const QString &job);

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_failure;
    QStringList m_made; // PDFs written by cups-pdf
};

} // namespace ulk::test
