/*
 * Reads and writes employee rows of zamestnanci through one QSqlDatabase handle, with keys built
 * from surname and name by RecordKey. An insert, or an update that changes the key, starts at the
 * stem's first free key and moves to the next counter each time the statement fails on a taken
 * key. An update that keeps the key is skipped when the row already holds every value. Otherwise
 * it runs in one Transaction, together with the cascade of a changed key into every column that
 * refers to employees. namedInRecords searches those same columns.
 */
#include "employee/EmployeeStore.h"

#include "common/FailureText.h"
#include "common/RecordKey.h"
#include "data/Database.h"
#include "data/RecordKeyLookup.h"
#include "data/RegisterSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ulk {

namespace {

const QString kTable = QStringLiteral("zamestnanci");

// The cause is stored only when the caller asked for one, and the result is always false.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A null value stays SQL NULL; any other value is bound as its text.
QVariant textOrNull(const QVariant &v) { return v.isNull() ? QVariant() : QVariant(v.toString()); }

// The key that follows `key` of this stem: the counter one higher.
QString nextKey(const QString &stem, const QString &key)
{
    // The text after the stem is read as the counter. If it is 7, the key becomes the stem plus
    // counterText(8). Text that is not a number reads as 0 and so gives counter 1.
    return stem + RecordKey::counterText(key.mid(stem.size()).toInt() + 1);
}

// Tries keys from the first free one of the stem on, until the statement does
// not fail with a taken key. Returns the key stored, or empty with *error.
template <typename Store>
QString storeUnderFreeKey(QSqlDatabase db, const QString &stem, const QString &ownKey, Store store,
                          QString *error)
{
    QString why;
    QString key = RecordKey::firstFreeKey(db, kTable, stem, ownKey, &why);
    if (key.isEmpty()) {
        fail(error, why);
        return {};
    }
    // The loop ends only on success or on a failure other than a taken key; a taken key only
    // advances the counter.
    for (;;) {
        why.clear();
        QSqlQuery q = store(key, &why);
        if (why.isEmpty())
            return key;
        if (!isDuplicateKey(q)) {
            fail(error, why);
            return {};
        }
        key = nextKey(stem, key);
    }
}

} // namespace

EmployeeStore::EmployeeStore(QSqlDatabase db) : m_db(db) {}

QList<JobFunction> EmployeeStore::jobFunctions(QString *error) const
{
    QList<JobFunction> list;
    QString why;
    QSqlQuery q = runSql(m_db, QStringLiteral("SELECT fc_idkod, nazov FROM c_funkcie ORDER BY fc_idkod"), {}, &why);
    if (!why.isEmpty()) {
        fail(error, why);
        return list;
    }
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString()});
    // An error raised partway through the rows is told apart from their end, and it returns an
    // empty list rather than a partial one.
    if (q.lastError().isValid()) {
        fail(error, sqliteCause(q.lastError()));
        return {};
    }
    return list;
}

std::optional<EmployeeRecord> EmployeeStore::read(const QString &idkod, QString *error) const
{
    QString why;
    QSqlQuery q = runSql(m_db,
                         QStringLiteral("SELECT idkod, meno, priezv, prac_zar, pohlavie, \"int-ext\", kvalifikacia "
                                        "FROM zamestnanci WHERE idkod = ?"),
                         {idkod}, &why);
    if (!why.isEmpty()) {
        fail(error, why);
        return std::nullopt;
    }
    // A missing employee gives nullopt with *error left as it was, so callers tell the two cases
    // apart by the error.
    if (!q.next())
        return std::nullopt;
    EmployeeRecord r;
    r.idkod = q.value(0).toString();
    r.meno = q.value(1).toString();
    r.priezv = q.value(2).toString();
    r.pracZar = q.value(3);
    r.pohlavie = q.value(4);
    r.intExt = q.value(5);
    r.kvalifikacia = q.value(6);
    return r;
}

QString EmployeeStore::insert(const EmployeeRecord &r, QString *error) const
{
    const QString stem = RecordKey::stem(r.priezv, r.meno);
    QString key;
    const bool stored = writeInTransaction(
        m_db,
        [&](QString *failure) {
            key = storeUnderFreeKey(
                m_db, stem, QString(),
                [&](const QString &free, QString *why) {
                    return runSql(m_db,
                                  QStringLiteral("INSERT INTO zamestnanci (idkod, meno, priezv, prac_zar, pohlavie, "
                                                 "\"int-ext\", kvalifikacia) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  {free, r.meno, r.priezv, r.pracZar, textOrNull(r.pohlavie), textOrNull(r.intExt),
                                   textOrNull(r.kvalifikacia)},
                                  why);
                },
                failure);
            return !key.isEmpty();
        },
        error);
    // The key is returned only when the whole transaction stored it.
    return stored ? key : QString();
}

QString EmployeeStore::update(const EmployeeRecord &original, const EmployeeRecord &r, QString *error) const
{
    const QStringList columns = {QStringLiteral("meno"),     QStringLiteral("priezv"),
                                 QStringLiteral("prac_zar"), QStringLiteral("pohlavie"),
                                 QStringLiteral("\"int-ext\""), QStringLiteral("kvalifikacia")};
    // The SQL becomes "SET idkod = ?, meno = ?, … kvalifikacia = ? WHERE idkod = ?", so it binds
    // the new key, then values, then the old key.
    const QString sql = QStringLiteral("UPDATE zamestnanci SET idkod = ?, %1 = ? WHERE idkod = ?")
                            .arg(columns.join(QStringLiteral(" = ?, ")));
    const QString notFound = QStringLiteral("zamestnanec %1 už v databáze nie je").arg(original.idkod.trimmed());
    const QVariantList values = {r.meno, r.priezv, r.pracZar, textOrNull(r.pohlavie), textOrNull(r.intExt),
                                 textOrNull(r.kvalifikacia)};
    auto store = [&](const QString &key, QString *why) {
        QSqlQuery q = runSql(m_db, sql, QVariantList{key} + values + QVariantList{original.idkod}, why);
        // No row affected means the row is gone. Reporting that as notFound is not a duplicate, so
        // storeUnderFreeKey stops instead of trying further keys.
        if (why->isEmpty() && q.numRowsAffected() != 1)
            *why = notFound;
        return q;
    };

    const bool keepsKey = RecordKey::editKeepsKey(original.idkod, original.meno, original.priezv, r.meno, r.priezv);
    // An employee whose row holds every value already is not written.
    if (keepsKey
        && rowsHold(m_db, QStringLiteral("zamestnanci"), columns, values, QStringLiteral("idkod = ?"), {original.idkod}))
        return original.idkod;

    // An explicit transaction keeps the row's new key and its cascade into the referencing tables
    // in one commit.
    Transaction t(m_db);
    if (!t.ok()) {
        fail(error, t.cause());
        return {};
    }
    QString key;
    if (keepsKey) {
        QString why;
        store(original.idkod, &why);
        if (!why.isEmpty()) {
            fail(error, why);
            return {};
        }
        key = original.idkod;
    } else {
        // The old key goes in as ownKey, so the free-key search can work from the record's current
        // key.
        key = storeUnderFreeKey(m_db, RecordKey::stem(r.priezv, r.meno), original.idkod, store, error);
        if (key.isEmpty())
            return {};
        // The cascade runs only when the search ended on a key other than the old one.
        if (key != original.idkod) {
            QString why;
            if (!RecordKey::cascadeKeyChange(m_db, RegisterSchema::employeeKeyColumns(), original.idkod, key,
                                             &why)) {
                fail(error, why);
                return {};
            }
        }
    }
    if (!t.commit()) {
        fail(error, t.cause());
        return {};
    }
    return key;
}

EmployeeStore::Lookup EmployeeStore::namedInRecords(const QString &idkod, QString *table, QString *error) const
{
    // Stops at the first referencing column that holds the key and names its table.
    for (const RegisterSchema::KeyColumn &ref : RegisterSchema::employeeKeyColumns()) {
        QString why;
        // Keys are compared ignoring trailing blanks: a reference so written
        // still names the employee.
        QSqlQuery q = runSql(m_db,
                             QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                 .arg(ref.table, keyMatch(ref.column)),
                             keyMatchValues(idkod), &why);
        if (!why.isEmpty()) {
            fail(error, why);
            return Lookup::Failed;
        }
        if (q.next()) {
            if (table)
                *table = ref.table;
            return Lookup::Named;
        }
    }
    return Lookup::Free;
}

bool EmployeeStore::remove(const QString &idkod, QString *error) const
{
    return writeInTransaction(
        m_db,
        [&](QString *why) {
            // A key that matches no row still counts as success, since the number of affected rows
            // is not checked.
            runSql(m_db, QStringLiteral("DELETE FROM zamestnanci WHERE idkod = ?"), {idkod}, why);
            return why->isEmpty();
        },
        error);
}

} // namespace ulk
