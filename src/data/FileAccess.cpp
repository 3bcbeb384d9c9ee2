#include "data/FileAccess.h"

#include "common/FailureText.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ulk {

namespace {
// Where the system keeps a file's access list beyond its mode.
constexpr const char *kAccessList = "system.posix_acl_access";

QByteArray accessListOf(const QByteArray &path)
{
    const ssize_t size = ::getxattr(path.constData(), kAccessList, nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray list(size, Qt::Uninitialized);
    return ::getxattr(path.constData(), kAccessList, list.data(), size_t(size)) == size ? list : QByteArray();
}
} // namespace

bool FileAccess::readOnly(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0)
        return false;
    if (::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY;
    return ::geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FileAccess::takeOver(const QString &copy, const QString &original, bool *allKept, QString *why)
{
    const QByteArray from = QFile::encodeName(original), to = QFile::encodeName(copy);
    struct stat st {};
    if (::stat(from.constData(), &st) != 0) {
        *why = systemCause(errno);
        return false;
    }
    // The owner first: a change of owner clears the set-id bits.
    if (::chown(to.constData(), st.st_uid, st.st_gid) != 0)
        (void)::chown(to.constData(), uid_t(-1), st.st_gid);
    if (::chmod(to.constData(), st.st_mode & 07777) != 0) {
        *why = systemCause(errno);
        return false;
    }
    // An access list sets the group's bits of the mode from its mask, as the original has them.
    const QByteArray list = accessListOf(from);
    const bool listKept =
        list.isEmpty() || ::setxattr(to.constData(), kAccessList, list.constData(), size_t(list.size()), 0) == 0;
    struct stat now {};
    *allKept = listKept && ::stat(to.constData(), &now) == 0 && now.st_uid == st.st_uid && now.st_gid == st.st_gid
        && (now.st_mode & 07777) == (st.st_mode & 07777);
    return true;
}

} // namespace ulk
