/*
 * Tells why the effective user may not write a file, names an owner or group a copy could not
 * keep, and gives a copy's descriptor the original's owner, group, mode and POSIX access list.
 * whyReadOnly asks the kernel with the effective ids, with root as a special case. holderNotGiven
 * compares the file's owner and group with the effective user and its groups. takeOver reads the
 * original by name but changes the copy only through fd, then reads the copy back to report
 * whether everything was kept.
 */
#include "data/FileAccess.h"

#include "common/FailureText.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace ulk {

namespace {
// Where the system keeps a file's access list beyond its mode.
constexpr const char *kAccessList = "system.posix_acl_access";

// A user's or a group's name, or its number where it has none.
QString userName(uid_t uid)
{
    const struct passwd *pw = ::getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}
QString groupName(gid_t gid)
{
    const struct group *gr = ::getgrgid(gid);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(gid);
}

bool memberOf(gid_t gid)
{
    // The first call only counts the groups; a failing call yields -1, clamped to an empty list,
    // so only the effective group can match.
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(std::size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    return gid == ::getegid() || std::find(groups.begin(), groups.end(), gid) != groups.end();
}

QByteArray accessListOf(const QByteArray &path)
{
    // No list, or a filesystem without one, gives an empty result: nothing to copy.
    const ssize_t size = ::getxattr(path.constData(), kAccessList, nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray list(size, Qt::Uninitialized);
    return ::getxattr(path.constData(), kAccessList, list.data(), size_t(size)) == size ? list : QByteArray();
}
} // namespace

QString FileAccess::whyReadOnly(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0)
        return QString();
    // AT_EACCESS checks with the effective ids; errors other than these four do not count as
    // read-only.
    if (::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY ? systemCause(errno) : QString();
    // Root passes faccessat whatever the mode: mode 0444 gives the read-only text, 0644 gives
    // none.
    return ::geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
        ? QStringLiteral("súbor je len na čítanie")
        : QString();
}

FileAccess::Holder FileAccess::holderNotGiven(const QString &original)
{
    struct stat st {};
    if (::geteuid() == 0 || ::stat(QFile::encodeName(original).constData(), &st) != 0)
        return {};
    if (st.st_uid != ::geteuid())
        return {userName(st.st_uid), QString()};
    return memberOf(st.st_gid) ? Holder{} : Holder{QString(), groupName(st.st_gid)};
}

bool FileAccess::takeOver(int fd, const QString &original, bool *allKept, QString *why)
{
    const QByteArray from = QFile::encodeName(original);
    struct stat st {};
    if (::stat(from.constData(), &st) != 0) {
        *why = systemCause(errno);
        return false;
    }
    // The owner first: a change of owner clears the set-id bits.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), st.st_gid);
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        *why = systemCause(errno);
        return false;
    }
    // An access list sets the group's bits of the mode from its mask, as the original has them.
    const QByteArray list = accessListOf(from);
    const bool listKept =
        list.isEmpty() || ::fsetxattr(fd, kAccessList, list.constData(), size_t(list.size()), 0) == 0;
    struct stat now {};
    *allKept = listKept && ::fstat(fd, &now) == 0 && now.st_uid == st.st_uid && now.st_gid == st.st_gid
        && (now.st_mode & 07777) == (st.st_mode & 07777);
    return true;
}

} // namespace ulk
