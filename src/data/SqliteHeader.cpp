/*
 * Reads the fixed-size SQLite header, either from a path or through an open connection's own file
 * handle, and derives the page size, page count, file size and journal mode from it. pageCount and
 * fileSize rest on pageSize, so a header that is too short or lacks the format string yields 0 or
 * -1 all the way through, and setRollbackMode changes the header in place.
 */
#include "data/SqliteHeader.h"

#include <QFile>
#include <QtEndian>
#include <sqlite3.h>

namespace ulk {

QByteArray SqliteHeader::read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(size()) : QByteArray();
}

QByteArray SqliteHeader::read(sqlite3 *db, qint64 *fileSize)
{
    sqlite3_file *file = nullptr;
    QByteArray header(size(), '\0');
    sqlite3_int64 bytes = 0;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xFileSize(file, &bytes) != SQLITE_OK
        || file->pMethods->xRead(file, header.data(), size(), 0) != SQLITE_OK)
        return QByteArray();
    *fileSize = bytes;
    return header;
}

int SqliteHeader::pageSize(const QByteArray &header)
{
    if (header.size() < size() || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return 0;
    // The page size is stored big-endian at offset 16, and the value 1 stands for 65536, which
    // does not fit in 16 bits.
    int pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    // Only powers of two pass: 4096 & 4095 is 0, while 1000 & 999 is not.
    return pageSize >= 512 && (pageSize & (pageSize - 1)) == 0 ? pageSize : 0;
}

qint64 SqliteHeader::pageCount(const QByteArray &header)
{
    if (pageSize(header) == 0)
        return -1;
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    // The page count of the header is valid only where the change counter
    // says so; every SQLite since 2010 keeps it valid.
    const quint32 pages = qFromBigEndian<quint32>(h + 28);
    // The page count at offset 28 is trusted only when the change counter at 24 equals the
    // version-valid-for number at 92.
    if (pages == 0 || qFromBigEndian<quint32>(h + 24) != qFromBigEndian<quint32>(h + 92))
        return -1;
    return pages;
}

qint64 SqliteHeader::fileSize(const QByteArray &header)
{
    const qint64 pages = pageCount(header);
    return pages < 0 ? -1 : pages * pageSize(header);
}

bool SqliteHeader::isWal(const QByteArray &header)
{
    // Bytes 18 and 19 are the write and read versions, and either being 2 means WAL.
    return header.size() >= 20 && (header[18] == 2 || header[19] == 2);
}

void SqliteHeader::setRollbackMode(QByteArray &header)
{
    if (isWal(header))
        header[18] = header[19] = 1;
}

} // namespace ulk
