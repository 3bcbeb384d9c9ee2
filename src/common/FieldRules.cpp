/*
 * Free, stateless helpers for typed field values. They read a lenient number, decode a birth
 * number into sex and birth date, normalise and convert dates written day.month.year, read a sex
 * letter, test disability codes, and flatten text to one line while moving a cursor position with
 * it.
 */
#include "common/FieldRules.h"

#include <cmath>

namespace ulk::FieldRules {

namespace {

// Only space, tab and line feed; numericValue skips these anywhere in the text.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// ASCII only, unlike QChar::isDigit, which also accepts digits of other scripts.
bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool allDigits(const QString &s)
{
    // An empty part counts as not all digits, so every caller also rejects empty parts.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Reads the leading number, skipping blanks even between digits. A sign is taken only before any
// digit or point, and only one point is taken; the first other character ends the number. For
// example, " 1 2.5x" reads 12.5, "1.2.3" reads 1.2, and "-" or "abc" give 0.
double numericValue(const QString &text)
{
    QString number;
    bool signSeen = false, pointSeen = false, digitSeen = false;
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !signSeen && !digitSeen && !pointSeen) {
            signSeen = true;
            number += c;
        } else if (isAsciiDigit(c)) {
            digitSeen = true;
            number += c;
        } else if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
            number += c;
        } else {
            break;
        }
    }
    if (!digitSeen)
        return 0.0;
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

BirthNumber parseBirthNumber(const QString &text)
{
    BirthNumber r;
    // Shorter than 10 characters is never a birth number.
    if (text.size() < 10)
        return r;
    const double n = numericValue(text);
    // Divisible by 11; a number of zeros only is no birth number.
    if (n <= 0 || n != std::floor(n) || std::fmod(n, 11.0) != 0.0)
        return r;
    const QString yy = text.mid(0, 2), mm = text.mid(2, 2), dd = text.mid(4, 2);
    if (!allDigits(yy) || !allDigits(mm) || !allDigits(dd))
        return r;
    const int m = mm.toInt();
    int month = 0;
    QString sex;
    // Month 3 stored as 03 or 23 gives M, and as 53 or 73 gives Z; every stored form gives month
    // 3.
    if (m >= 1 && m <= 12) {
        sex = QStringLiteral("M");
        month = m;
    } else if (m >= 21 && m <= 32) {
        sex = QStringLiteral("M");
        month = m - 20;
    } else if (m >= 51 && m <= 62) {
        sex = QStringLiteral("Z");
        month = m - 50;
    } else if (m >= 71 && m <= 82) {
        sex = QStringLiteral("Z");
        month = m - 70;
    } else {
        return r;
    }
    // The century comes from the first year digit: "85" becomes 1985, "03" becomes 2003.
    const QString year = (yy.at(0) > QLatin1Char('4') ? QStringLiteral("19") : QStringLiteral("20")) + yy;
    const QDate date(year.toInt(), month, dd.toInt());
    if (!date.isValid())
        return r;
    r.valid = true;
    r.sex = sex;
    // The birth date keeps the two typed day digits and pads the month, e.g. 03.03.1985.
    r.birthDate = dd + QLatin1Char('.') + twoDigits(month) + QLatin1Char('.') + year;
    r.date = date;
    return r;
}

TypedDate normaliseDate(const QString &typed)
{
    TypedDate r;
    for (QChar c : typed)
        if (!c.isSpace())
            r.stripped += c;
    const QString &s = r.stripped;
    // Text that is empty after whitespace is removed returns with the kind left at its default
    // value; anything else is Bad until every check passes.
    if (s.isEmpty())
        return r;
    r.kind = TypedDate::Bad;

    const int p = int(s.indexOf(QLatin1Char('.')));
    if (p != 1 && p != 2)
        return r;
    const QString day = s.left(p);
    if (!allDigits(day) || day.toInt() < 1 || day.toInt() > 31)
        return r;
    const QString rest = s.mid(p + 1);
    const int q = int(rest.indexOf(QLatin1Char('.')));
    if (q != 1 && q != 2)
        return r;
    const QString month = rest.left(q);
    if (!allDigits(month) || month.toInt() < 1 || month.toInt() > 12)
        return r;
    QString year = rest.mid(q + 1);
    if (!allDigits(year) || (year.size() != 2 && year.size() != 4))
        return r;
    // Two-digit years up to 70 fall in the 2000s: "5.3.70" is 2070, "5.3.71" is 1971.
    if (year.size() == 2)
        year = (year.toInt() <= 70 ? QStringLiteral("20") : QStringLiteral("19")) + year;

    const QDate date(year.toInt(), month.toInt(), day.toInt());
    // Well-formed but impossible dates such as 31.4.2021 are Nonexistent rather than Bad.
    if (!date.isValid()) {
        r.kind = TypedDate::Nonexistent;
        return r;
    }
    r.kind = TypedDate::Ok;
    // The day and month keep the digits as typed: "5.03.21" becomes "5.03.2021".
    r.text = day + QLatin1Char('.') + month + QLatin1Char('.') + year;
    r.date = date;
    return r;
}

QDate dateFromText(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    for (const QString &p : parts)
        if (!allDigits(p))
            return {};
    // Only a four-digit year is accepted; the day and month may have one or two digits, and an
    // impossible date gives an invalid QDate.
    if (parts.at(0).size() > 2 || parts.at(1).size() > 2 || parts.at(2).size() != 4)
        return {};
    return QDate(parts.at(2).toInt(), parts.at(1).toInt(), parts.at(0).toInt());
}

QString dateToText(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Day and month are not padded; the year is padded to four digits, e.g. 5.3.2021.
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

Sex normaliseSex(const QString &text)
{
    Sex r;
    if (text.isEmpty())
        return r;
    // Only the first character counts, in upper case, so "male" gives M.
    const QChar first = text.at(0).toUpper();
    if (first == QLatin1Char('M') || first == QLatin1Char('Z')) {
        r.kind = Sex::Ok;
        r.letter = first;
        return r;
    }
    r.kind = Sex::Bad;
    return r;
}

DisabilityVerdict checkDisabilityCode(const QString &text, bool duplicateTest, const QStringList &codeSlots)
{
    const QString code = text.trimmed();
    const double v = numericValue(code);
    // Outside a duplicate test any value from 0 to 9 is accepted.
    if (v >= 0 && v <= 9 && !duplicateTest)
        return DisabilityVerdict::Accepted;
    // A value of zero, which includes blank or non-numeric text, is always accepted, also in a
    // duplicate test.
    if (numericValue(text) == 0)
        return DisabilityVerdict::Accepted;
    if (duplicateTest) {
        // Only the first nine slots are compared, each trimmed, against the trimmed code.
        for (int i = 0; i < codeSlots.size() && i < 9; ++i)
            if (codeSlots.at(i).trimmed() == code)
                return DisabilityVerdict::Duplicate;
        return DisabilityVerdict::Skipped;
    }
    return DisabilityVerdict::Skipped;
}

bool droppedFromLine(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    // Control and format characters that do not break lines are left out of the line.
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

bool breaksLine(char32_t c)
{
    switch (c) {
    case 0x09: // tab
    case 0x0A: // line feed
    case 0x0B: // vertical tab
    case 0x0C: // form feed
    case 0x0D: // carriage return
    case 0x1C: // the separators of files, groups, records and units
    case 0x1D:
    case 0x1E:
    case 0x1F:
    case 0x85: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

QString singleLineText(const QString &text, qsizetype *cursor)
{
    // A run of breaks becomes at most one blank between two kept characters. The cursor is moved
    // with the text: for "ab\ncd" with the cursor at 3, before c, the result is "ab cd" with the
    // cursor at 3; for the cursor at 2, before the break, it stays at 2.
    QString out;
    out.reserve(text.size());
    qsizetype mapped = -1;
    bool inBreak = false;     // a run of breaks since the last character kept
    bool cursorInRun = false; // the cursor stands in that run
    for (qsizetype i = 0; i < text.size();) {
        // The cursor is tested before each character, so a cursor inside a surrogate pair maps to
        // the place after the pair.
        if (cursor && mapped < 0 && !cursorInRun && *cursor <= i) {
            // A cursor inside a run of breaks is placed before the next kept character, i.e. after
            // the blank that replaces the run.
            if (inBreak)
                cursorInRun = true;
            else
                mapped = out.size();
        }
        char32_t c = text.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        if (breaksLine(c)) {
            inBreak = true;
        } else if (!droppedFromLine(c)) {
            // Words on either side of a break stay apart by one blank.
            if (inBreak && !out.isEmpty() && !out.back().isSpace() && !QChar::isSpace(c))
                out += QLatin1Char(' ');
            inBreak = false;
            if (cursorInRun) {
                mapped = out.size();
                cursorInRun = false;
            }
            out += QStringView(text).mid(i, width);
        }
        i += width;
    }
    if (cursor)
        *cursor = mapped < 0 ? out.size() : mapped;
    return out;
}

} // namespace ulk::FieldRules
