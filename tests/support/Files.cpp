/*
 * Small file helpers for tests: read or write a whole file, make a deep folder whose ulk.mdb path
 * has an exact byte length, and set or report a file's mode and owner.
 */
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace ulk::test {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString deepFolder(const QString &base, int bytes)
{
    QString folder = QFileInfo(base).canonicalFilePath();
    // left() is how many bytes the last folder name may still take. Appending '/' plus that many
    // x's brings it to -1. For example, with 40 bytes used of 100, 59 x's are added, so a result
    // of -1 means ulk.mdb's path is exactly `bytes` long.
    const auto left = [&] { return bytes - int(QFile::encodeName(folder + "/ulk.mdb").size()) - 1; };
    while (left() > 64)
        folder += "/Špeciálnopedagogická poradňa";
    folder += '/' + QString(left(), 'x');
    return left() == -1 && QDir().mkpath(folder) ? folder : QString();
}

bool setAccess(const QString &path, int mode)
{
    const QByteArray file = QFile::encodeName(path);
    // The owner changes only when running as root; otherwise the mode alone decides the result.
    return ::chmod(file, mode_t(mode)) == 0 && (::geteuid() != 0 || ::chown(file, 4321, 4322) == 0);
}

QString accessOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return QStringLiteral("%1 %2:%3").arg(st.st_mode & 07777, 0, 8).arg(st.st_uid).arg(st.st_gid);
}

} // namespace ulk::test
