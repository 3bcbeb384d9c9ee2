/*
 * Runs a private CUPS scheduler for tests. The constructor writes its two configuration files into
 * a temporary folder, points CUPS_SERVER at its socket and sets up a fresh PDF queue, starting
 * cupsd on the way. start launches cupsd and polls lpstat until it answers, run wraps each CUPS
 * tool call and records why it failed in m_failure, and freshQueue recreates the queue and drops
 * any jobs. printedPages waits for a job to complete, finds its PDF by this server's tag and the
 * job number, and extracts each page's text; the destructor stops cupsd and removes those PDFs.
 */
#include "support/PrintServer.h"

#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace ulk::test {

namespace {

const QString kPpd = QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd");

// Where cups-pdf writes the PDF of a job of this user: the folder its
// configuration names (Out), in the user's home by default.
QString pdfFolder()
{
    // This is the default when cups-pdf.conf has no Out line or cannot be read; when there are
    // several, the last Out line wins.
    QString out = QStringLiteral("${HOME}/PDF");
    for (const QByteArray &line : readAll(QStringLiteral("/etc/cups/cups-pdf.conf")).split('\n'))
        if (line.startsWith("Out ") || line.startsWith("Out\t"))
            out = QString::fromLocal8Bit(line.mid(4)).trimmed();
    // If the user cannot be looked up, the placeholders are returned unreplaced.
    const passwd *user = getpwuid(getuid());
    return user ? out.replace(QLatin1String("${HOME}"), QString::fromLocal8Bit(user->pw_dir))
                      .replace(QLatin1String("${USER}"), QString::fromLocal8Bit(user->pw_name))
                : out;
}

} // namespace

PrintServer::PrintServer()
{
    const QString dir = m_dir.path();
    const QString socket = m_dir.filePath(QStringLiteral("cups.sock"));
    // cups-files.conf names these folders as the spool, cache, state, temp and log folders, so
    // they must exist before cupsd reads it.
    for (const char *sub : {"spool", "cache", "state", "tmp", "log"})
        QDir(dir).mkdir(QString::fromLatin1(sub));
    // The filters run as the print system's own user, and write here.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("tmp")), QFileDevice::Permissions(0x7777));
    const bool written =
        writeAll(m_dir.filePath(QStringLiteral("cupsd.conf")),
                 QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nErrorPolicy abort-job\n"
                                "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                     .arg(socket).toLocal8Bit())
        && writeAll(m_dir.filePath(QStringLiteral("cups-files.conf")),
                    QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                   "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                   "PageLog %1/log/page_log\n").arg(dir).toLocal8Bit());
    // Returning here leaves CUPS_SERVER unset and cupsd not started, with m_failure telling why.
    if (!m_dir.isValid() || !written) {
        m_failure = QStringLiteral("the print server's folder could not be made in ") + QDir::tempPath();
        return;
    }
    // This is set before freshQueue so that cupsd and every CUPS tool started afterwards inherit
    // it and talk to this server's socket.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    freshQueue();
}

PrintServer::~PrintServer()
{
    stop();
    for (const QString &pdf : std::as_const(m_made))
        QFile::remove(pdf);
}

bool PrintServer::start()
{
    m_cupsd.setProgram(QStringLiteral("cupsd"));
    // -f keeps cupsd in the foreground so that QProcess tracks it as a running child; -c and -s
    // name the two files written above.
    m_cupsd.setArguments({"-f", "-c", m_dir.filePath(QStringLiteral("cupsd.conf")), "-s",
                          m_dir.filePath(QStringLiteral("cups-files.conf"))});
    m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // It ends with the test, however the test ends.
    m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start();
    if (!m_cupsd.waitForStarted()) {
        m_failure = QStringLiteral("cupsd did not start (%1): scripts/install-deps.sh installs cups, cups-client "
                                   "and printer-driver-cups-pdf").arg(m_cupsd.errorString());
        return false;
    }
    QProcess ask;
    // qWaitFor retries lpstat -r until it succeeds or 30 s pass. The poll also stops as soon as
    // cupsd has ended, and the trailing Running check then reports failure.
    const bool up = QTest::qWaitFor([&] {
        ask.start(QStringLiteral("lpstat"), {"-r"});
        return (ask.waitForFinished() && ask.exitCode() == 0) || m_cupsd.state() != QProcess::Running;
    }, 30000) && m_cupsd.state() == QProcess::Running;
    // The cause is lpstat's error output while cupsd still runs, or "it ended" otherwise.
    if (!up)
        m_failure = QStringLiteral("cupsd did not answer on %1: %2").arg(m_dir.path(), m_cupsd.state() == QProcess::Running
            ? QString::fromLocal8Bit(ask.readAllStandardError()) : QStringLiteral("it ended"));
    return up;
}

void PrintServer::stop()
{
    // Also called by the destructor; it waits for cupsd to exit so its socket and folder are no
    // longer in use.
    m_cupsd.terminate();
    m_cupsd.waitForFinished();
}

bool PrintServer::run(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    // Success needs a normal exit with code 0. Otherwise m_failure is overwritten with the command
    // line, Qt's error string and the tool's standard error.
    if (p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    m_failure = QStringLiteral("%1 %2 failed: %3%4").arg(tool, arguments.join(QLatin1Char(' ')), p.errorString(),
                                                      QString::fromLocal8Bit(p.readAllStandardError()));
    return false;
}

bool PrintServer::freshQueue()
{
    // cupsd is started only if it is not running, so later calls reuse the same scheduler.
    if (m_cupsd.state() != QProcess::Running && !start())
        return false;
    // Removing a queue that does not exist fails, so that failure is cleared on the next line.
    run(QStringLiteral("lpadmin"), {"-x", "PDF"}); // whether it is there or not
    m_failure.clear();
    // PostScript made by poppler's cairo keeps the texts of the pages
    // readable in the PDF that cups-pdf makes of it.
    return run(QStringLiteral("lpadmin"), {"-p", "PDF", "-E", "-v", "cups-pdf:/", "-m", kPpd, "-o",
                                           "pdftops-renderer-default=pdftocairo"})
           && run(QStringLiteral("cancel"), {"-a", "-x"});
}

QStringList PrintServer::jobs()
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {"-W", "all", "-o"});
    p.waitForFinished();
    QStringList ids;
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (const auto match = QRegularExpression(QStringLiteral("^\\S+-(\\d+)\\s")).match(line); match.hasMatch())
            ids << match.captured(1);
    return ids;
}

QString PrintServer::tag() const
{
    // Non-alphanumerics are stripped from the folder name, so a name such as "a-B_9" gives
    // "ulkaB9".
    return QStringLiteral("ulk") + QDir(m_dir.path()).dirName().remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
}

QStringList PrintServer::printedPages(const QString &job)
{
    const auto completed = [&] {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {"-W", "completed", "-o"});
        p.waitForFinished();
        return QString::fromLocal8Bit(p.readAllStandardOutput())
            .contains(QRegularExpression(QStringLiteral("-%1\\s").arg(job)));
    };
    const QDir out(pdfFolder());
    // The PDF must carry this server's tag and end in -job_<id>.pdf, and exactly one such file may
    // exist.
    const QString name = QStringLiteral("*%1*-job_%2.pdf").arg(tag(), job);
    if (!QTest::qWaitFor(completed, 60000) || out.entryList({name}, QDir::Files).size() != 1) {
        m_failure = QStringLiteral("job %1 did not complete with its PDF %2 in %3").arg(job, name, out.path());
        return {};
    }
    const QString pdf = out.filePath(out.entryList({name}, QDir::Files).first());
    // Recorded so that the destructor removes it.
    m_made << pdf;
    const auto tool = [](const QString &program, const QStringList &arguments) {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Reads the count from pdfinfo's "Pages: 3" line; if that line is missing, the count is 0 and
    // no pages are returned.
    const int count = QRegularExpression(QStringLiteral("Pages:\\s*(\\d+)")).match(tool("pdfinfo", {pdf})).captured(1).toInt();
    QStringList pages;
    for (int page = 1; page <= count; ++page)
        pages << tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    return pages;
}

} // namespace ulk::test
