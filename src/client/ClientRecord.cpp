/*
 * Reads and writes one client's k_zaklad row and k_memo row through prepared, positionally bound
 * SQL on the program's database connection. load fills a ClientRow from both rows, and edited
 * merges the window's values with the stored ones. save picks a key and skips the write when
 * nothing differs. Otherwise it writes both rows, and any key change to the sub-record tables,
 * inside one Transaction, trying the next counter while a derived key is taken. Key comparisons go
 * through keyMatch and keyMatchValues, whose values are bound in the order the SQL text places
 * their marks.
 */
#include "client/ClientRecord.h"

#include "client/BasicDataFields.h"
#include "client/MemoFields.h"
#include "common/FailureText.h"
#include "common/RecordKey.h"
#include "data/Database.h"
#include "data/RecordKeyLookup.h"
#include "data/RegisterSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ulk {

namespace {

const QString kClientTable = QStringLiteral("k_zaklad");
const QString kMemoTable = QStringLiteral("k_memo");

// For example n = 3 gives "?, ?, ?" and n = 0 gives an empty text.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Columns a and b give "a = ?, b = ?", to be bound in the order valuesOf yields.
QString assignments(const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << c + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

// A column missing from the map contributes an invalid QVariant, so the list has one value per
// column, in column order.
QVariantList valuesOf(const QVariantMap &map, const QStringList &columns)
{
    QVariantList v;
    for (const QString &c : columns)
        v << map.value(c);
    return v;
}

// An empty text, never Null: Null compares with nothing.
QString nonNull(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

struct Exec {
    QSqlQuery query;
    bool ok = false;
};

// A failed prepare returns with ok false and the query holding the error; values are bound by
// position, so their order must follow the ? marks.
Exec exec(const QString &sql, const QVariantList &values)
{
    Exec e{QSqlQuery(Database::connection()), false};
    e.query.setForwardOnly(true);
    if (!e.query.prepare(sql))
        return e;
    for (const QVariant &v : values)
        e.query.addBindValue(v);
    e.ok = e.query.exec();
    return e;
}

} // namespace

const QStringList &ClientRecord::writtenColumns()
{
    // Built once; the order of these columns is the order in which save binds the values.
    static const QStringList c = [] {
        QStringList columns = BasicDataFields::boundColumns();
        columns << QStringLiteral("matvla") << QStringLiteral("otevla") << QStringLiteral("postih")
                << QStringLiteral("matpos") << QStringLiteral("otepos");
        return columns;
    }();
    return c;
}

ClientRecord::LoadStatus ClientRecord::load(const QString &key, ClientRow *row, QString *error)
{
    // Keys are compared without trailing blanks.
    Exec client = exec(QStringLiteral("SELECT * FROM k_zaklad WHERE %1 LIMIT 1").arg(keyMatch(QStringLiteral("idkod"))),
                       keyMatchValues(key));
    if (!client.ok) {
        if (error)
            *error = sqliteCause(client.query.lastError());
        return LoadStatus::Failed;
    }
    if (!client.query.next()) {
        // A read that failed is no client that is not there.
        if (!client.query.lastError().isValid())
            return LoadStatus::NotFound;
        if (error)
            *error = sqliteCause(client.query.lastError());
        return LoadStatus::Failed;
    }
    // Column names are lowered, so values is keyed by lowercase names whatever case the table
    // uses; idkod goes to key alone.
    ClientRow r;
    const QSqlRecord rec = client.query.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toLower();
        if (name == QLatin1String("idkod"))
            r.key = client.query.value(i).toString();
        else
            r.values.insert(name, client.query.value(i));
    }
    // Ends the client query before the memo query runs on the same connection.
    client.query.finish();

    // A client without a memo row gets one of empty texts.
    for (const QString &c : MemoFields::columns())
        r.memo.insert(c, QStringLiteral(""));
    // Matched by the key as read from k_zaklad, not the one asked for; when several memo rows
    // match, the lowest idkod is taken.
    Exec memo = exec(QStringLiteral("SELECT %1 FROM k_memo WHERE %2 ORDER BY idkod LIMIT 1")
                         .arg(MemoFields::columns().join(QStringLiteral(", ")), keyMatch(QStringLiteral("idkod"))),
                     keyMatchValues(r.key));
    if (!memo.ok) {
        if (error)
            *error = sqliteCause(memo.query.lastError());
        return LoadStatus::Failed;
    }
    if (memo.query.next()) {
        const QStringList columns = MemoFields::columns();
        for (int i = 0; i < columns.size(); ++i)
            r.memo.insert(columns[i], memo.query.value(i));
    } else if (memo.query.lastError().isValid()) {
        if (error)
            *error = sqliteCause(memo.query.lastError());
        return LoadStatus::Failed;
    }
    *row = r;
    // Only this path writes row; after NotFound or Failed the caller's row stays as it was.
    return LoadStatus::Found;
}

ClientRecord::SaveResult ClientRecord::save(const ClientRow &stored, const ClientRow &current, KeyRule rule)
{
    SaveResult result;
    // Each failure returns a result with no key and the cause; a return before commit leaves the
    // transaction uncommitted.
    auto fail = [&](const QString &why) {
        result.ok = false;
        result.key.clear();
        result.keyChanged = false;
        result.error = why;
        return result;
    };

    const QString stem = RecordKey::stem(current.priezv(), current.meno());
    const QString oldKey = stored.key;
    const QString oldTrimmed = oldKey.trimmed();
    // A stored client is recognized by a non-empty key, which keeps any trailing blanks it was
    // stored with.
    const bool wasStored = !oldKey.isEmpty();

    // The key to try first; an edit that keeps its key tries no other.
    QString key;
    bool fixedKey = false;
    if (rule == KeyRule::Edit && wasStored
        && RecordKey::editKeepsKey(oldTrimmed, stored.meno(), stored.priezv(), current.meno(), current.priezv())) {
        key = oldTrimmed;
        fixedKey = true;
    } else {
        QString error;
        // Free in both tables: a memo row left without its client keeps its key.
        key = RecordKey::firstFreeKey(Database::connection(), QStringList{kClientTable, kMemoTable}, stem, oldTrimmed,
                                      &error);
        if (key.isEmpty())
            return fail(error);
    }
    // The number after the stem: 12 when the key is the stem followed by "12", and 0 for text that
    // is no number. It is used only to retry a derived key.
    int counter = key.mid(stem.size()).toInt();

    // values and memoValues follow the column lists position by position, as the SQL below binds
    // them.
    const QStringList columns = writtenColumns();
    const QVariantList values = valuesOf(current.values, columns);
    const QStringList memoColumns = MemoFields::columns();
    const QVariantList memoValues = valuesOf(current.memo, memoColumns);
    // A client whose two rows hold every value already, under the key it
    // keeps: nothing is written.
    if (wasStored && key == oldKey
        && rowsHold(Database::connection(), kClientTable, columns, values, QStringLiteral("idkod = ?"), {oldKey})
        && rowsHold(Database::connection(), kMemoTable, QStringList{QStringLiteral("idkod")} + memoColumns,
                    QVariantList{key} + memoValues, keyMatch(QStringLiteral("idkod")), keyMatchValues(oldTrimmed))) {
        result.ok = true;
        result.key = key;
        return result;
    }

    Transaction transaction;
    if (!transaction.ok())
        return fail(transaction.cause());
    for (int attempt = 0;; ++attempt) {
        Exec write;
        // A new client is inserted; a stored one is updated by its exact old key and takes the new
        // key in the same statement.
        if (!wasStored) {
            write = exec(QStringLiteral("INSERT INTO k_zaklad (idkod, %1) VALUES (?, %2)")
                             .arg(columns.join(QStringLiteral(", ")), placeholders(int(columns.size()))),
                         QVariantList{key} + values);
        } else {
            write = exec(QStringLiteral("UPDATE k_zaklad SET idkod = ?, %1 WHERE idkod = ?").arg(assignments(columns)),
                         QVariantList{key} + values + QVariantList{oldKey});
            // Zero rows means the stored key is no longer in k_zaklad.
            if (write.ok && write.query.numRowsAffected() != 1)
                return fail(QStringLiteral("Klient sa v databáze nenašiel."));
        }
        if (write.ok)
            break;
        // A taken key: the next counter, as long as the key may change.
        if (!isDuplicateKey(write.query) || fixedKey || attempt > 100000)
            return fail(sqliteCause(write.query.lastError()));
        // For example, if counter 7 fails as a duplicate, 8 is tried next; the loop gives up once
        // attempt passes 100000.
        key = stem + RecordKey::counterText(++counter);
    }

    bool memoWritten = false;
    if (wasStored) {
        // Memo rows are found the way load finds them, by the trimmed old key, and take the new
        // key along with the values.
        Exec memo = exec(QStringLiteral("UPDATE k_memo SET idkod = ?, %1 WHERE %2")
                             .arg(assignments(memoColumns), keyMatch(QStringLiteral("idkod"))),
                         QVariantList{key} + memoValues + keyMatchValues(oldTrimmed));
        if (!memo.ok)
            return fail(sqliteCause(memo.query.lastError()));
        memoWritten = memo.query.numRowsAffected() > 0;
    }
    // A new client, or a stored one whose memo row is missing, gets a new memo row.
    if (!memoWritten) {
        Exec memo = exec(QStringLiteral("INSERT INTO k_memo (idkod, %1) VALUES (?, %2)")
                             .arg(memoColumns.join(QStringLiteral(", ")), placeholders(int(memoColumns.size()))),
                         QVariantList{key} + memoValues);
        if (!memo.ok)
            return fail(sqliteCause(memo.query.lastError()));
    }

    const bool keyChanged = wasStored && key != oldKey;
    // The client-key column of every sub-record table moves from the trimmed old key to the new
    // one, inside the same transaction.
    if (keyChanged) {
        QList<RecordKey::KeyReference> references;
        for (const QString &table : RegisterSchema::subRecordTables())
            references.append({table, RegisterSchema::clientKey()});
        QString error;
        if (!RecordKey::cascadeKeyChange(Database::connection(), references, oldTrimmed, key, &error))
            return fail(error);
    }

    if (!transaction.commit())
        return fail(transaction.cause());
    result.ok = true;
    result.key = key;
    result.keyChanged = keyChanged;
    return result;
}

ClientRow ClientRecord::edited(const ClientRow &stored, const ClientRow &shown, const ClientRow &typed)
{
    // A client never stored has no value to keep.
    if (stored.key.isEmpty())
        return typed;
    // Starts from typed, so key and any entry outside the written and memo columns come from the
    // window.
    ClientRow row = typed;
    for (const QString &c : writtenColumns())
        row.values.insert(c, storedUnlessChanged(stored.values.value(c), shown.values.value(c), typed.values.value(c)));
    for (const QString &c : MemoFields::columns())
        row.memo.insert(c, storedUnlessChanged(stored.memo.value(c), shown.memo.value(c), typed.memo.value(c), true));
    return row;
}

ClientRecord::Lookup ClientRecord::catalogueNumberTaken(const QString &number, const QString &ownKey, QString *error)
{
    // Every other client is looked at, not only the first with the number;
    // the client's own stored row never counts. The stored numbers that can
    // match are read through two ranges of the index: the number with blanks
    // after it, and the numbers that begin with a blank.
    const QString sql = QStringLiteral("SELECT 1 FROM k_zaklad WHERE trim(katcis) = ? AND (%1 OR (katcis >= ' ' "
                                       "AND katcis < '!')) AND rtrim(idkod) <> rtrim(?) LIMIT 1")
                            .arg(keyMatch(QStringLiteral("katcis")));
    // nonNull keeps every bound value a text; the own key is compared without trailing blanks, so
    // with an empty ownKey every client whose key is not blank counts.
    Exec e = exec(sql, QVariantList{nonNull(number)} + keyMatchValues(nonNull(number)) + QVariantList{nonNull(ownKey)});
    if (!e.ok) {
        if (error)
            *error = sqliteCause(e.query.lastError());
        return Lookup::Failed;
    }
    // Any row found means another client has the number.
    return e.query.next() ? Lookup::Taken : Lookup::Free;
}

} // namespace ulk
