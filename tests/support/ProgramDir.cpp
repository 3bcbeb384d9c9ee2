/*
 * Test helpers around the program's register database. ProgramDir makes a temporary program
 * folder, with a new database if asked, and OpenRegister opens the register there for one scope.
 * The free functions run SQL on Database::connection(), count rows, search the schema for tables,
 * columns and values, add fixture rows, and switch a database file to WAL. The query helpers go
 * through runSql, so the register must be open first. sql reports errors with QFAIL and writes in
 * a transaction of its own when none is open.
 */
#include "support/ProgramDir.h"

#include "NewDatabase.h"
#include "common/SharedState.h"
#include "data/Database.h"
#include "data/RegisterConnection.h"
#include "data/SqliteHeader.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTest>
#include <QtEndian>
#include <sqlite3.h>

namespace ulk::test {

ProgramDir::ProgramDir(bool withDatabase)
{
    // An unusable temporary folder returns here without setting m_ok to true.
    if (!m_dir.isValid())
        return;
    if (!withDatabase) {
        m_ok = true;
        return;
    }
    QString error;
    m_ok = createNewDatabase(m_dir.path(), &error);
    if (!m_ok)
        qWarning("cannot create test database: %s", qPrintable(error));
}

QString ProgramDir::file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

void ProgramDir::openRegister() const
{
    QString error;
    const Database::OpenResult opened = Database::open(path(), &error);
    // On failure, QVERIFY2 returns from this function and marks the current test failed.
    QVERIFY2(opened == Database::OpenResult::Ok, qPrintable(QStringLiteral("the register did not open: ") + error));
}

void closeProgram()
{
    Database::close();
    // Also resets the shared state to a default-constructed SharedState, so the next test starts
    // without the previous one's values.
    shared() = SharedState();
}

OpenRegister::OpenRegister() { openRegister(); }

OpenRegister::~OpenRegister()
{
    // The register is closed only while it is still this folder's, so a test that opened another
    // folder keeps it open.
    if (Database::isOpen() && Database::directory() == path())
        Database::close();
}

void sql(const QString &statement, const QVariantList &values)
{
    // A fixture writes as the program does: in a transaction of its own
    // unless the test has one open.
    QString error;
    QSqlQuery probe(Database::connection());
    // The statement is prepared only to ask SQLite whether it writes. If preparing fails, the
    // handle is invalid, so it counts as not writing and runs plainly, with runSql reporting the
    // error.
    const QVariant handle = probe.prepare(statement) ? probe.result()->handle() : QVariant();
    const bool writes = qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0
        && !sqlite3_stmt_readonly(*static_cast<sqlite3_stmt *const *>(handle.constData()));
    // Releases the probe statement before the real run.
    probe.finish();
    // A nonzero autocommit means no transaction is open, so the write gets its own. Inside the
    // test's open transaction it runs directly.
    if (writes && sqlite3_get_autocommit(RegisterConnection::handleOf(Database::connection())))
        writeInTransaction(
            Database::connection(),
            [&](QString *why) {
                runSql(statement, values, why);
                return why->isEmpty();
            },
            &error);
    else
        runSql(statement, values, &error);
    if (!error.isEmpty())
        QFAIL(qPrintable(error + QStringLiteral(" in: ") + statement));
}

QVariant scalar(const QString &query, const QVariantList &values)
{
    QString error;
    QSqlQuery q = runSql(query, values, &error);
    // Errors only warn here: the result is an invalid QVariant, which toInt turns into 0.
    if (!error.isEmpty()) {
        qWarning("%s in: %s", qPrintable(error), qPrintable(query));
        return {};
    }
    // Returns the first column of the first row, or an invalid QVariant when there is no row.
    return q.next() ? q.value(0) : QVariant();
}

quint32 commitsOfRegister()
{
    qint64 size = 0;
    // Bytes 24 to 27 of the SQLite header are the big-endian file change counter. Padding to 28
    // bytes makes a short or empty read give 0.
    return qFromBigEndian<quint32>(SqliteHeader::read(RegisterConnection::handleOf(Database::connection()), &size)
                                       .leftJustified(28, '\0').constData() + 24);
}

int rowCount(const QString &table, const QString &where, const QVariantList &values)
{
    // table and where are pasted into the text, and values bind to the ? marks in where; for
    // example, rowCount("z_vek") runs "SELECT count(*) FROM z_vek ".
    return scalar(QStringLiteral("SELECT count(*) FROM %1 %2").arg(table, where), values).toInt();
}

QStringList tablesWithColumn(const QString &column)
{
    QStringList tables;
    // The column name matches without regard to case, and tables come in schema order.
    QSqlQuery q = runSql(QStringLiteral("SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                                        "WHERE m.type = 'table' AND c.name = ? COLLATE NOCASE ORDER BY m.rowid"),
                         {column});
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

QStringList placesHolding(const QString &value)
{
    QStringList places;
    QSqlQuery q = runSql(QStringLiteral("SELECT m.name, c.name FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                                        "WHERE m.type = 'table' ORDER BY m.rowid, c.cid"));
    while (q.next()) {
        const QString table = q.value(0).toString();
        const QString column = q.value(1).toString();
        // Every column of every table is tested, with trailing blanks trimmed on both sides, so
        // "AB  " matches "AB".
        if (rowCount(table, QStringLiteral("WHERE rtrim(\"%1\") = rtrim(?)").arg(column), {value}) > 0)
            places << table + QLatin1Char('.') + column;
    }
    return places;
}

void addRowsEverywhere(const QString &idkod)
{
    // zamestnanci is skipped, as are tables already holding that key; each new row sets only
    // idkod.
    for (const QString &table : tablesWithColumn(QStringLiteral("idkod")))
        if (table != QLatin1String("zamestnanci") && rowCount(table, QStringLiteral("WHERE idkod = ?"), {idkod}) == 0)
            sql(QStringLiteral("INSERT INTO %1 (idkod) VALUES (?)").arg(table), {idkod});
}

void addClient(const QString &idkod, const QString &meno, const QString &priezv,
               const QString &katcis, const QString &datnar)
{
    // A null katcis or datnar is stored as SQL NULL, while an empty but non-null string is stored
    // as text.
    sql(QStringLiteral("INSERT INTO k_zaklad (idkod, meno, priezv, katcis, datnar) VALUES (?,?,?,?,?)"),
        {idkod, meno, priezv, katcis.isNull() ? QVariant() : QVariant(katcis),
         datnar.isNull() ? QVariant() : QVariant(datnar)});
    sql(QStringLiteral("INSERT INTO k_memo (idkod) VALUES (?)"), {idkod});
}

void addEmployee(const QString &idkod, const QString &meno, const QString &priezv, int pracZar,
                 const QString &pohlavie, const QString &intExt, const QString &kvalifikacia)
{
    sql(QStringLiteral("INSERT INTO zamestnanci (idkod, meno, priezv, prac_zar, pohlavie, \"int-ext\", "
                       "kvalifikacia) VALUES (?,?,?,?,?,?,?)"),
        {idkod, meno, priezv, pracZar, pohlavie, intExt, kvalifikacia});
}

bool putInWalMode(const QString &path)
{
    sqlite3 *db = nullptr;
    // Opened read-write without create, so a missing file fails. WAL mode is kept in the file
    // after the connection closes.
    const bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace ulk::test
