#include "data/PathLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

namespace ulk {

namespace {
// What SQLite appends to a database's path for the longest file it puts beside it.
constexpr int kJournalSuffix = int(sizeof("-journal") - 1);

// The path with every link followed, as far as the path exists.
QByteArray resolved(const QString &path)
{
    const QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    char real[PATH_MAX];
    if (::realpath(QFile::encodeName(file.filePath()).constData(), real))
        return QByteArray(real);
    // A file still to be made: its folder resolved, then its name.
    if (::realpath(QFile::encodeName(file.absolutePath()).constData(), real))
        return QByteArray(real) + (std::strcmp(real, "/") == 0 ? "" : "/") + QFile::encodeName(file.fileName());
    return QFile::encodeName(file.filePath());
}
} // namespace

int PathLimit::maxBytes()
{
    const sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    return (vfs ? vfs->mxPathname : 512) - kJournalSuffix;
}

qsizetype PathLimit::bytesOf(const QString &path) { return resolved(path).size(); }

QString PathLimit::refusal(const QString &path)
{
    const QByteArray full = resolved(path);
    if (full.size() <= maxBytes())
        return QString();
    return QStringLiteral("Cesta k súboru %1 je pre databázový systém SQLite príliš dlhá: má %2 bajtov a SQLite "
                          "prijme najviac %3 bajtov (písmeno s diakritikou zaberá 2 bajty). Presuňte program "
                          "s databázou ulk.mdb do priečinka s kratšou cestou, napríklad bližšie ku koreňu disku.\n%4")
        .arg(QFileInfo(path).fileName())
        .arg(full.size())
        .arg(maxBytes())
        .arg(QDir::toNativeSeparators(QFile::decodeName(full)));
}

} // namespace ulk
