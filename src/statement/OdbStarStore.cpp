/*
 * Keeps section V's table odbstar as a grid of texts, one row per OdbStarRowTable row and one
 * count column s_1, s_2, … per grid column. load reads every row by rowid, keeps the rowids and
 * texts of the first rows, and classes the table as Empty, Partial, Filled or Unusable. save
 * refuses an Unusable table and writes nothing when every row already holds the typed values.
 * Otherwise it updates known rows and inserts missing ones in one transaction. Only after a
 * successful save does the store take the new grid and count itself Filled.
 */
#include "statement/OdbStarStore.h"

#include "common/FailureText.h"
#include "common/FieldRules.h"
#include "data/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace ulk {

namespace {

QStringList countNames()
{
    QStringList names;
    for (int c = 1; c <= OdbStarRowTable::columns; ++c)
        names << OdbStarStore::countColumn(c);
    return names;
}

QString countList() { return countNames().join(QLatin1Char(',')); }

} // namespace

OdbStarStore::OdbStarStore(QSqlDatabase db) : m_db(db) { m_rowids.fill(-1); }

// Columns count from 1: column 3 is s_3.
QString OdbStarStore::countColumn(int column) { return QStringLiteral("s_%1").arg(column); }

// Any text whose numeric value is not above 0 shows as "0": NULL, empty, a blank and a negative
// number alike.
QString OdbStarStore::shownText(const QVariant &stored)
{
    const QString text = stored.toString();
    return FieldRules::numericValue(text) > 0 ? text : QStringLiteral("0");
}

// The reverse of shownText. A zero box is stored as one blank, so "0" and "" both become " ",
// which shows as "0" again on the next load.
QString OdbStarStore::storedText(const QString &boxText)
{
    return FieldRules::numericValue(boxText) == 0 ? QStringLiteral(" ") : boxText;
}

bool OdbStarStore::load(QString *error)
{
    m_state = State::Empty;
    m_rowCount = 0;
    m_missing = 0;
    m_rowids.fill(-1);
    // Every box starts as "0", so rows the table lacks show zeros.
    for (auto &row : m_texts)
        row.fill(QStringLiteral("0"));

    QString why;
    QSqlQuery q = runSql(m_db, QStringLiteral("SELECT rowid, c_ria, %1 FROM odbstar ORDER BY rowid").arg(countList()),
                         {}, &why);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    bool inOrder = true;
    while (q.next()) {
        const int i = m_rowCount++;
        // Rows beyond the expected number are only counted, which makes the table Unusable below.
        if (i >= OdbStarRowTable::rows)
            continue;
        m_rowids[std::size_t(i)] = q.value(0).toLongLong();
        // A row whose code differs from the code expected at its position breaks the order; only
        // Partial depends on the order.
        if (q.value(1).toString().trimmed() != OdbStarRowTable::code(i))
            inOrder = false;
        for (int c = 1; c <= OdbStarRowTable::columns; ++c) {
            const QVariant v = q.value(c + 1);
            // Only NULL counts as missing; an empty or blank value shows as "0" without notice.
            if (v.isNull())
                ++m_missing;
            m_texts[std::size_t(i)][std::size_t(c - 1)] = shownText(v);
        }
    }
    if (q.lastError().isValid()) {
        if (error)
            *error = sqliteCause(q.lastError());
        return false;
    }
    // The expected number of rows gives Filled, whatever the codes. Fewer rows in order give
    // Partial. Fewer rows out of order, or too many, give Unusable. No rows leave Empty.
    if (m_rowCount == OdbStarRowTable::rows)
        m_state = State::Filled;
    else if (m_rowCount > 0 && m_rowCount < OdbStarRowTable::rows && inOrder)
        m_state = State::Partial;
    else if (m_rowCount > 0)
        m_state = State::Unusable;
    return true;
}

bool OdbStarStore::save(const OdbStarGrid &texts, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_state == State::Unusable)
        return fail(QStringLiteral("tabuľka odbstar nemá 28 riadkov oddielu V"));

    const QString update = QStringLiteral("UPDATE odbstar SET %1 = ? WHERE rowid = ?")
                               .arg(countNames().join(QStringLiteral(" = ?, ")));
    const QString insert = QStringLiteral("INSERT INTO odbstar (v_tom,naz_ria,c_ria,%1) VALUES (?,?,?%2)")
                               .arg(countList(), QStringLiteral(",?").repeated(OdbStarRowTable::columns));

    std::array<qint64, OdbStarRowTable::rows> rowids = m_rowids;
    std::array<QVariantList, OdbStarRowTable::rows> rows;
    // Rows that all hold every value already are not written.
    bool unchanged = true;
    for (int i = 0; i < OdbStarRowTable::rows; ++i) {
        for (int c = 0; c < OdbStarRowTable::columns; ++c)
            rows[std::size_t(i)] << storedText(texts[std::size_t(i)][std::size_t(c)]);
        // A row with no rowid yet holds nothing, so a Partial or Empty table is always written.
        unchanged = unchanged && rowids[std::size_t(i)] >= 0
            && rowsHold(m_db, QStringLiteral("odbstar"), countNames(), rows[std::size_t(i)], QStringLiteral("rowid = ?"),
                        {rowids[std::size_t(i)]});
    }
    if (!unchanged) {
        Transaction t(m_db);
        if (!t.ok())
            return fail(t.cause());
        for (int i = 0; i < OdbStarRowTable::rows; ++i) {
            QVariantList &counts = rows[std::size_t(i)];
            QString why;
            if (rowids[std::size_t(i)] >= 0) {
                // The rowid is appended after the counts, for the WHERE placeholder.
                QSqlQuery q = runSql(m_db, update, counts << rowids[std::size_t(i)], &why);
                if (why.isEmpty() && q.numRowsAffected() != 1)
                    why = QStringLiteral("riadok %1 tabuľky odbstar sa nenašiel").arg(OdbStarRowTable::code(i));
            } else {
                // A missing row gets its marker, name and code from the row table, followed by the
                // counts.
                const QVariantList values = QVariantList{OdbStarRowTable::marker(i), OdbStarRowTable::name(i),
                                                         OdbStarRowTable::code(i)}
                    + counts;
                QSqlQuery q = runSql(m_db, insert, values, &why);
                if (why.isEmpty())
                    rowids[std::size_t(i)] = q.lastInsertId().toLongLong();
            }
            if (!why.isEmpty())
                return fail(why);
        }
        if (!t.commit()) {
            // A commit that fails leaves the transaction open: nothing of it stays.
            const QString why = t.cause();
            m_db.rollback();
            return fail(why);
        }
    }
    // Taken from the local copy only now, so a failed save keeps the rowids as read.
    m_rowids = rowids;
    m_state = State::Filled;
    m_rowCount = OdbStarRowTable::rows;
    m_missing = 0;
    m_texts = texts;
    return true;
}

} // namespace ulk
