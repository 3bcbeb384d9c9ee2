#pragma once
#include "support/Files.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>

// A CUPS print system of a test's own: cupsd, a child of the test, with its
// files and its one door, a Unix socket, in a temporary folder. libcups (Qt's
// printing, the CUPS tools) finds it by CUPS_SERVER, read at its first call:
// make it before anything prints. Its queue PDF prints with cups-pdf.
namespace ulk::test {

class PrintServer {
public:
    QString failure; // why the print system could not be had or asked

    PrintServer()
    {
        const QString d = m_dir.path();
        for (const char *sub : {"spool", "cache", "state", "log", "tmp"})
            QDir(d).mkdir(QString::fromLatin1(sub));
        QFile::setPermissions(d + "/tmp", QFileDevice::Permissions(0x7777)); // the filters' user writes there
        writeAll(d + "/cupsd.conf", QStringLiteral("Listen %1/cups.sock\nBrowsing No\nErrorPolicy abort-job\n"
                                                   "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
                                                   "</Policy>\n").arg(d).toUtf8());
        writeAll(d + "/cups-files.conf", QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                                        "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/e\n"
                                                        "AccessLog %1/log/a\nPageLog %1/log/p\n").arg(d).toUtf8());
        qputenv("CUPS_SERVER", (d + "/cups.sock").toUtf8());
        m_cupsd.setProgram(QStringLiteral("cupsd"));
        m_cupsd.setArguments({"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); }); // never outlives the test
        freshQueue();
    }
    ~PrintServer() { stop(); }

    void stop()
    {
        m_cupsd.terminate();
        m_cupsd.waitForFinished();
    }
    bool start()
    {
        m_cupsd.start();
        const auto up = [&] { return m_cupsd.state() == QProcess::Running && run("lpstat -r") == "scheduler is running\n"; };
        if (QTest::qWaitFor([&] { return up() || m_cupsd.state() == QProcess::NotRunning; }) && up())
            return true;
        failure = "cupsd did not start (scripts/install-deps.sh installs cups, cups-client and printer-driver-cups-pdf): "
                  + m_cupsd.errorString() + ' ' + failure;
        return false;
    }
    // Running, with the queue PDF anew (accepting, started) and no job.
    bool freshQueue()
    {
        if (m_cupsd.state() != QProcess::Running && !start())
            return false;
        run("lpadmin -x PDF"); // there or not
        failure.clear();
        // With PostScript made by cairo the pages' texts stay readable in the PDF that cups-pdf makes.
        run("lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o pdftops-renderer-default=pdftocairo");
        run("cancel -a -x");
        return failure.isEmpty();
    }
    // Runs a tool ("cupsreject PDF"; none for "") and returns what it wrote.
    QString run(const QString &command)
    {
        if (command.isEmpty())
            return QString();
        QProcess p;
        p.start(command.section(' ', 0, 0), command.section(' ', 1).split(' ', Qt::SkipEmptyParts));
        if (!p.waitForFinished() || p.exitCode() != 0)
            failure += command + ": " + p.errorString() + ' ' + QString::fromLocal8Bit(p.readAllStandardError());
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // A word that this server's job titles carry, to tell their PDFs from another server's.
    QString tag() const { return "ulk" + QDir(m_dir.path()).dirName().remove(QRegularExpression("\\W|_")); }
    // Once the queue's one job has completed, the text of each page of the PDF that cups-pdf made of it
    // where its configuration says (Out, in the user's home by default).
    QStringList printedPages()
    {
        const QString out = QRegularExpression("^Out\\s+(.*)$", QRegularExpression::MultilineOption)
                                .match(QString::fromLocal8Bit(readAll("/etc/cups/cups-pdf.conf") + "\nOut ${HOME}/PDF"))
                                .captured(1).replace("${HOME}", QString::fromLocal8Bit(getpwuid(getuid())->pw_dir));
        const QStringList name = {"*" + tag() + "*-job_*.pdf"};
        if (!QTest::qWaitFor([&] { return !run("lpstat -W completed -o").isEmpty(); }, 60000)
            || QDir(out).entryList(name).size() != 1)
            return failure += "no PDF " + name[0] + " in " + out, QStringList();
        const QString pdf = QDir(out).filePath(QDir(out).entryList(name)[0]);
        QStringList pages;
        while (pages.size() < run("pdfinfo " + pdf).section("Pages:", 1).section('\n', 0, 0).toInt())
            pages << run(QStringLiteral("pdftotext -f %1 -l %1 %2 -").arg(pages.size() + 1).arg(pdf));
        QFile::remove(pdf);
        return pages;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};

} // namespace ulk::test
