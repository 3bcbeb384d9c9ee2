#pragma once
#include <QByteArray>
#include <QString>

namespace ulk::test {

// The bytes of a file, or none when it cannot be read.
QByteArray readAll(const QString &path);
// Writes the bytes as the whole file; false when that fails.
bool writeAll(const QString &path, const QByteArray &data);
// Slovak-named folders made one in another in base; the deepest, where ulk.mdb has a path of `bytes` bytes.
QString deepFolder(const QString &base, int bytes);
// Gives a file the mode and, as root, another owner and group (4321:4322).
bool setAccess(const QString &path, int mode);
// A file's mode, owner and group: "640 4321:4322".
QString accessOf(const QString &path);

} // namespace ulk::test
