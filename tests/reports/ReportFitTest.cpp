/*
 * Lays out each printed report with rows holding the widest value each column can take, and
 * gathers faults from the laid-out pages. widestRows collects the data fields of all text boxes
 * and fills two equal rows through widest. faultsOf lays out with a fixed date, passes each page
 * to test::layoutFaults, and checks that every upright frame line ends on a horizontal rule. The
 * first test covers the client list, the 14 dossier tabs, the additional report and the care
 * section. The second checks that a leap-day birth date fits its box in the bundled font.
 */
#include "client/subrecords/DossierPrintPlan.h"
#include "reports/ClientListReport.h"
#include "reports/DopUkazReport.h"
#include "reports/DossierReports.h"
#include "reports/OdbStarReport.h"
#include "reports/ReportLayout.h"
#include "statement/OdbStarRowTable.h"
#include "support/reports/ReportFit.h"

#include <QFile>
#include <QFontMetricsF>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

using namespace ulk;
using namespace ulk::report;

namespace {

// What identifies prints whole: dates, birth and catalogue numbers, postal
// codes, years, hours, codes and counts, and every label.
const QRegularExpression kIdentifying(
    "^(datnar|datevi|vzar_od|vzar_do|datum|dat_budn|matnar|otenar|rodcis|katcis|psc|matpsc|otepsc|kon_psc|"
    "roknar|pohlavie|hod_od|hod_do|vlnevl[mo]|c_ria|s_\\d+|r_04\\d\\d|v_tom)$",
    QRegularExpression::CaseInsensitiveOption);

// The widest value a column holds; a free text longer than any box.
QVariant widest(const QString &field)
{
    const QString f = field.toLower();
    // Date columns get an ISO date; the layout shows it as day.month.year, as the second test's
    // 2016-02-29 to 29.02.2016 shows.
    if (QRegularExpression("^(datnar|datevi|vzar_od|vzar_do|datum|dat_budn)$").match(f).hasMatch())
        return QStringLiteral("2026-12-29");
    const QHash<QString, QString> values = {
        {"matnar", "29.12.2026"}, {"otenar", "29.12.2026"}, {"rodcis", "2205071088"}, {"katcis", "999999"},
        {"roknar", "2026"},       {"pohlavie", "Ž"},        {"hod_od", "23"},         {"hod_do", "23"},
        {"vlnevlm", "nevlastná"}, {"vlnevlo", "nevlastný"}, {"c_ria", "0525"},        {"v_tom", "v tom"}};
    if (values.contains(f))
        return values.value(f);
    // All postal code columns (psc, matpsc, otepsc, kon_psc) end in psc, so one five-digit code
    // serves them all.
    if (f.endsWith("psc"))
        return QStringLiteral("97101");
    // Matches columns such as s_12 or r_0412, which all get five digits.
    if (QRegularExpression("^(s_\\d+|r_04\\d\\d)$").match(f).hasMatch())
        return QStringLiteral("33000");
    // Any other column, naz_ria among them, gets this long free text, which no box can hold.
    return QStringLiteral("Šťastná-Ďuríková Ľubomíra, Wolkerova 1234/56, Banská Štiavnica, základná škola "
                          "pre žiakov s vývinovými poruchami učenia");
}

// Two rows of the widest values for every column the report reads.
RowSet widestRows(const ReportDefinition &def)
{
    QStringList columns;
    // All five section kinds are scanned, so header and footer fields get values too; each field
    // enters the list once.
    for (SectionKind k : {SectionKind::ReportHeader, SectionKind::PageHeader, SectionKind::Detail,
                          SectionKind::PageFooter, SectionKind::ReportFooter})
        for (const ReportControl &c : def.section(k).controls())
            if (c.kind == ControlKind::TextBox && !c.dataField.isEmpty() && !columns.contains(c.dataField))
                columns << c.dataField;
    // The values are appended in the same order as the columns.
    RowSet rows(columns);
    QVariantList values;
    for (const QString &c : columns)
        values << widest(c);
    rows.append(values);
    rows.append(values);
    return rows;
}

QStringList faultsOf(const ReportDefinition &def, const RowSet &rows)
{
    const std::optional<ReportDocument> doc = ReportLayout::layOut(def, rows, QDate(2026, 12, 29));
    // A failed layout becomes one fault, so the other reports are still checked.
    if (!doc)
        return {def.name() + ": not laid out"};
    QStringList faults;
    for (const ReportPage &page : doc->pages)
        for (const QString &f : test::layoutFaults(page, [](const PlacedText &t) {
                 // Labels (no field) and identifying fields must print whole; other texts may be
                 // cut.
                 return t.field.isEmpty() || kIdentifying.match(t.field).hasMatch();
             }))
            faults << def.name() + ": " + f;
    // An upright frame line ends on a rule; else it is a loose piece.
    for (const ReportPage &page : doc->pages)
        for (const PlacedLine &v : page.lines) {
            // Lines with differing x ends are not upright and are skipped.
            if (v.line.x1() != v.line.x2())
                continue;
            for (double y : {v.line.y1(), v.line.y2()})
                if (std::none_of(page.lines.cbegin(), page.lines.cend(), [&](const PlacedLine &h) {
                        // An end is held by a horizontal line within 1 of its y whose x span,
                        // widened by 1 each side, covers it; an upright line at x=100 ending at
                        // y=50 is held by a rule at y=50.6 from x=101 to x=300.
                        return h.line.y1() == h.line.y2() && std::abs(h.line.y1() - y) <= 1
                            && std::min(h.line.x1(), h.line.x2()) - 1 <= v.line.x1()
                            && v.line.x1() <= std::max(h.line.x1(), h.line.x2()) + 1;
                    }))
                    faults << def.name() + ": " + v.name + " ends loose";
        }
    return faults;
}

} // namespace

class ReportFitTest : public QObject {
    Q_OBJECT
private slots:
    // Every page laid out with the widest values: nothing that identifies
    // is cut, no text runs into another.
    void widestValuesFitTheirBoxes()
    {
        QStringList faults;
        ReportDefinition list = ClientListReport::create();
        faults << faultsOf(list, widestRows(list));
        // Tabs 0 to 13; each must have a plan and a report.
        for (int tab = 0; tab < 14; ++tab) {
            const std::optional<DossierTab> plan = DossierPrintPlan::tab(tab);
            QVERIFY(plan);
            std::optional<ReportDefinition> page = DossierReports::create(plan->report);
            QVERIFY(page);
            // Landscape tabs are laid out landscape, as their plan asks.
            if (plan->landscape)
                page->orientation = Orientation::Landscape;
            // The header label gets a long name containing a double space.
            page->setCaption("Section4", "lblMeno", QStringLiteral("Maximilián  Šťastný-Ďuríček"));
            // The heading and the detail field are set before widestRows, so the memo column
            // receives the long text.
            if (!plan->memoColumn.isEmpty()) {
                page->setCaption("Section4", "lblNadpis", plan->title);
                page->setDataField("Section1", "txtPolozka", plan->memoColumn);
            }
            faults << faultsOf(*page, widestRows(*page));
        }
        ReportDefinition additional = DopUkazReport::create();
        faults << faultsOf(additional, widestRows(additional));
        // Section V prints the rows of its row table: their names and markers.
        ReportDefinition care = OdbStarReport::create();
        care.orientation = Orientation::Landscape;
        RowSet careRows = widestRows(care);
        RowSet named(careRows.columns());
        // One row per row-table entry, each the widest row with its marker, name and code put in.
        for (int r = 0; r < OdbStarRowTable::rows; ++r) {
            QVariantList values = careRows.row(0);
            values[careRows.columnIndex("v_tom")] = OdbStarRowTable::marker(r);
            values[careRows.columnIndex("naz_ria")] = OdbStarRowTable::name(r);
            values[careRows.columnIndex("c_ria")] = OdbStarRowTable::code(r);
            named.append(values);
        }
        faults << faultsOf(care, named);
        // Sections without rows print their heads alone.
        faults << faultsOf(care, RowSet(named.columns())) << faultsOf(additional, RowSet(widestRows(additional).columns()));
        // The same fault found on several pages is reported once.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A client born on 29 February prints so, in the face the program
    // carries, also where the computer lacks it (ReportFitTestWithoutLiberation).
    void birthDatePrintsWholeInTheCarriedFont()
    {
        const ReportDefinition list = ClientListReport::create();
        RowSet rows(widestRows(list).columns());
        // Every column holds "Ján" except the birth date.
        QVariantList client(rows.columns().size(), QStringLiteral("Ján"));
        client[rows.columnIndex("datnar")] = QStringLiteral("2016-02-29");
        rows.append(client);
        const std::optional<ReportDocument> doc = ReportLayout::layOut(list, rows, QDate(2026, 12, 29));
        QVERIFY(doc);
        // The fourth text of Section1 on the first page is the birth date.
        const PlacedText date = doc->pages.first().textsOf("Section1").at(3);
        QCOMPARE(date.text, QString("29.02.2016"));
        QVERIFY(QFontMetricsF(date.font.qfont()).horizontalAdvance(date.text) <= date.rect.width());
        QFile carried(":/fonts/LiberationSerif-Regular.ttf");
        QVERIFY(carried.open(QIODevice::ReadOnly));
        // Equal head tables show the font in use is the one in the resources, not a substitute.
        QCOMPARE(QRawFont::fromFont(date.font.qfont()).fontTable("head"), QRawFont(carried.readAll(), 10).fontTable("head"));
    }
};

QTEST_MAIN(ReportFitTest)
#include "ReportFitTest.moc"
