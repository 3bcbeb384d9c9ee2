#include "data/TempFiles.h"

#include "data/Database.h"
#include "common/FailureText.h"
#include "data/LinkedFile.h"
#include "data/PathLimit.h"
#include "data/RegisterLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ulk {

namespace {
// Removes the files of the folder whose names match.
void removeMatching(const QString &folder, const QRegularExpression &names)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (names.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}
} // namespace

bool TempFiles::createNew(const QString &path, QString *why, int *fd)
{
    const int made = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) {
        *why = systemCause(errno);
        return false;
    }
    if (fd)
        *fd = made;
    else
        ::close(made);
    return true;
}

QString TempFiles::createCopy(const QString &folder, QString *why, int *fd)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QDir dir(folder);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        QString name = QStringLiteral("ulk~");
        for (int i = 0; i < 3; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const QString path = dir.filePath(name);
        // Every name has the same length: the first one tells whether SQLite takes them.
        if (attempt == 0 && PathLimit::bytesOf(path) > PathLimit::maxBytes()) {
            *why = PathLimit::refusal(path);
            return QString();
        }
        if (createNew(path, why, fd))
            return path;
        if (*why != systemCause(EEXIST))
            return QString();
    }
    return QString();
}

void TempFiles::removeWithJournals(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

void TempFiles::removeLeftovers(const QString &programDirectory)
{
    if (!RegisterLock::heldByThisProcess(programDirectory))
        return;
    static const QRegularExpression ours(
        QStringLiteral("^(?:(?:(?:arch|ulk)_[A-Za-z0-9]{6}\\.tmp|ulk~[A-Za-z0-9]{3})(?:-journal|-wal|-shm)?"
                       "|arch_tmp\\.zip\\.[A-Za-z0-9]{6}|tmp\\.mdb-journal)$"));
    removeMatching(programDirectory, ours);
    // In the folder ulk.mdb links to, the program makes only its copies of
    // the register (restored or compacted); nothing else there is its own.
    const QString linked = RegisterLock::linkedFolder(programDirectory);
    static const QRegularExpression copies(
        QStringLiteral("^(?:ulk_[A-Za-z0-9]{6}\\.tmp|ulk~[A-Za-z0-9]{3})(?:-journal|-wal|-shm)?$"));
    if (!linked.isEmpty())
        removeMatching(linked, copies);
    // A Koniec killed while it copied leaves tmp.mdb. The copy takes the place
    // of ulk.mdb in one rename, so while ulk.mdb stands tmp.mdb holds nothing
    // it lacks; without it, tmp.mdb may hold the only copy of the data (an
    // older program's exit deleted ulk.mdb before it renamed tmp.mdb).
    const QFileInfo database(LinkedFile::resolve(Database::pathIn(programDirectory)));
    const QFileInfo compacted(QDir(programDirectory).filePath(QStringLiteral("tmp.mdb")));
    if (database.isFile() && compacted.canonicalFilePath() != database.canonicalFilePath())
        QFile::remove(compacted.filePath());
}

} // namespace ulk
