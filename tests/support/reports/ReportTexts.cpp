/*
 * Helpers for report tests: texts() reads placed texts as plain strings, detailRows() splits a
 * page's Section1 texts into printed lines, and listOf() lays out a one-column client list.
 */
#include "support/reports/ReportTexts.h"

#include "reports/ReportLayout.h"

namespace ulk::test {

QStringList texts(const QList<report::PlacedText> &list)
{
    QStringList out;
    for (const report::PlacedText &t : list)
        out << t.text;
    return out;
}

QList<QStringList> detailRows(const report::ReportPage &page)
{
    QList<QStringList> rows;
    int lastRow = -2;
    for (const report::PlacedText &t : page.textsOf(QStringLiteral("Section1"))) {
        // A new line starts whenever the row differs from the previous text's row, so texts of one
        // line must come together.
        if (t.row != lastRow) {
            rows << QStringList();
            lastRow = t.row;
        }
        rows.last() << t.text;
    }
    return rows;
}

report::ReportDocument listOf(int clients, const QString &caption)
{
    using namespace report;
    ReportDefinition r("rptZozKlient");
    r.caption = caption;
    r.section(SectionKind::Detail).height = 244;
    r.section(SectionKind::Detail).add(ReportControl::textBox("txtMeno", "meno", 0, 0, 3000, ReportFont::arial(9)));
    RowSet rows({"meno"});
    // Names run "Klient 0" to "Klient clients-1"; zero clients gives an empty row set.
    for (int i = 0; i < clients; ++i)
        rows.append({QStringLiteral("Klient %1").arg(i)});
    return *ReportLayout::layOut(r, rows, QDate(2026, 12, 29));
}

} // namespace ulk::test
