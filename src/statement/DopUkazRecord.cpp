/*
 * Loads and saves the one row of dop_ukaz that section IV edits. Each value is kept both as shown
 * text and as the QVariant stored, so save can pass an unchanged value through as it was stored.
 * load keeps the first row by rowid and counts the others. save binds the values and skips the
 * write when the row already holds them. Otherwise it updates that row, or inserts one in a
 * transaction, and then takes the bound values as the stored ones.
 */
#include "statement/DopUkazRecord.h"

#include "common/FailureText.h"
#include "common/FieldRules.h"
#include "data/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace ulk {

namespace {

// Columns and row codes pair by index. The INSERT below has one placeholder for each of the five.
const char *const kColumns[DopUkazRecord::count] = {"r_0401", "r_0402", "r_0403", "r_0404", "r_0416"};
const char *const kCodes[DopUkazRecord::count] = {"0401", "0402", "0403", "0404", "0416"};

QStringList columnNames()
{
    QStringList names;
    for (const char *c : kColumns)
        names << QString::fromLatin1(c);
    return names;
}

QString columnList() { return columnNames().join(QLatin1Char(',')); }

} // namespace

QString DopUkazRecord::rowCode(int index) { return QString::fromLatin1(kCodes[index]); }

DopUkazRecord::DopUkazRecord(QSqlDatabase db) : m_db(db) {}

bool DopUkazRecord::load(QString *error)
{
    // Cleared first, so a failed read leaves nothing of an earlier load.
    m_rowid = -1;
    m_rowCount = 0;
    m_values = {};
    m_stored = {};
    QString why;
    QSqlQuery q = runSql(m_db, QStringLiteral("SELECT rowid, %1 FROM dop_ukaz ORDER BY rowid").arg(columnList()), {},
                         &why);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    while (q.next()) {
        // Every row is counted, but only the first one is kept.
        if (m_rowCount++ > 0)
            continue;
        m_rowid = q.value(0).toLongLong();
        for (int i = 0; i < count; ++i) {
            m_stored[std::size_t(i)] = q.value(i + 1);
            m_values[std::size_t(i)] = q.value(i + 1).toString();
        }
    }
    if (q.lastError().isValid()) {
        if (error)
            *error = sqliteCause(q.lastError());
        return false;
    }
    return true;
}

bool DopUkazRecord::save(const Values &values, QString *error)
{
    QVariantList bound;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A null text is bound as empty text, so a cleared box is stored as '' rather than NULL.
        const QVariant typed(values[i].isNull() ? QStringLiteral("") : values[i]);
        bound << (m_rowid >= 0 ? storedUnlessChanged(m_stored[i], m_values[i], typed) : typed);
    }
    // A row that holds every value already is not written.
    if (m_rowid >= 0 && rowsHold(m_db, QStringLiteral("dop_ukaz"), columnNames(), bound, QStringLiteral("rowid = ?"), {m_rowid})) {
        m_values = values;
        return true;
    }
    qint64 inserted = -1;
    const bool saved = writeInTransaction(
        m_db,
        [&](QString *why) {
            if (m_rowid < 0) {
                const QSqlQuery q = runSql(
                    m_db, QStringLiteral("INSERT INTO dop_ukaz (%1) VALUES (?,?,?,?,?)").arg(columnList()), bound, why);
                if (why->isEmpty())
                    inserted = q.lastInsertId().toLongLong();
            } else {
                // The rowid follows the five values, for the WHERE placeholder.
                bound << m_rowid;
                const QSqlQuery q = runSql(
                    m_db, QStringLiteral("UPDATE dop_ukaz SET %1 = ? WHERE rowid = ?").arg(columnNames().join(" = ?, ")),
                    bound, why);
                if (why->isEmpty() && q.numRowsAffected() != 1)
                    *why = QStringLiteral("riadok tabuľky dop_ukaz sa nenašiel");
            }
            return why->isEmpty();
        },
        error);
    if (!saved)
        return false;
    // After an insert the record refers to the new row, as if it had been read.
    if (inserted >= 0) {
        m_rowid = inserted;
        m_rowCount = 1;
    }
    m_values = values;
    // Only the first five bound values are taken: an update appended the rowid as a sixth.
    for (std::size_t i = 0; i < m_stored.size(); ++i)
        m_stored[i] = bound[qsizetype(i)];
    return true;
}

// Compares doubles with ==. Example: "3", "4", "" and "2" sum to 9, so box 4 must read 9.
bool DopUkazRecord::checkSumMatches(const Values &values)
{
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += FieldRules::numericValue(values[std::size_t(i)]);
    return FieldRules::numericValue(values[4]) == sum;
}

} // namespace ulk
