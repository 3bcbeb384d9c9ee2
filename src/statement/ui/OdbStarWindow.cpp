/*
 * Shows section V as a fixed-size dialog with one row of StatementBox boxes per OdbStarRowTable
 * row, laid out in twips, and edits it through an OdbStarStore. The constructor builds the grid,
 * fits it to the screen and loads the table. It refuses when the table cannot be read or is
 * Unusable, and warns about partial tables or missing counts. Leaving a box runs OdbStarChecks on
 * the whole grid, and each confirmed mismatch marks a row in its column for refocusTarget. Zápis
 * saves and closes only when the write succeeds.
 */
#include "statement/ui/OdbStarWindow.h"

#include "common/FailureText.h"
#include "common/Prompter.h"
#include "common/ui/ScreenFit.h"
#include "data/Database.h"
#include "reports/EmbeddedFonts.h"
#include "statement/OdbStarChecks.h"
#include "statement/ui/StatementBox.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace ulk {

namespace {

// 15 twips to a pixel, truncated: 4680 twips is 312 pixels, 615 twips is 41.
constexpr int px(int twips) { return twips / 15; }

// The grid, in twips inside the frame.
constexpr int kGridLeft = 4680;
// Each column starts one box width plus a 225-twip gap after the one before it.
constexpr int kColumnPitch = 840;
constexpr int kGridTop = 1600;
constexpr int kRowPitch = 320; // 28 rows within a 768 pixels high screen
constexpr int kBoxWidth = 615;
constexpr int kBoxHeight = 285;

// Columns count from 1: column 1 starts at kGridLeft, column 10 at 4680 + 9 × 840 = 12240.
constexpr int columnLeft(int column) { return kGridLeft + kColumnPitch * (column - 1); }
// Rows count from 0: row 27 starts at 1600 + 27 × 320 = 10240 twips.
constexpr int rowTop(int row) { return kGridTop + kRowPitch * row; }

// Every label is 240 twips (16 pixels) high, placed in twips relative to its parent.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(px(left), px(top), px(width), px(240));
    l->setAlignment(alignment);
    return l;
}

// A one-pixel plain line, running right from its left edge when horizontal and down from its top
// edge when vertical.
void rule(QWidget *parent, Qt::Orientation orientation, int left, int top, int length)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    if (orientation == Qt::Horizontal)
        line->setGeometry(px(left), px(top), px(length), 1);
    else
        line->setGeometry(px(left), px(top), 1, px(length));
}

} // namespace

OdbStarWindow::OdbStarWindow(const QString &programDirectory, QWidget *parent)
    : StatementWindow(parent), m_store(Database::connection())
{
    Q_UNUSED(programDirectory);
    setObjectName(QStringLiteral("frmOdbStar"));
    setWindowTitle(QStringLiteral("Form1"));
    // Wide enough for the grid and its buttons, tall enough for all 28 rows.
    setFixedSize(px(14700), px(10800));
    // No column has a row to return to until a check marks one.
    m_refocusRow.fill(-1);
    // build has to come first, because load puts the texts into the boxes that build creates.
    build();
    ScreenFit::fitFixed(this);
    load();
}

// column counts from 1 and row from 0, matching the numbers each StatementBox is built with.
StatementBox *OdbStarWindow::box(int column, int row) const
{
    return m_txt[std::size_t(column - 1)][std::size_t(row)];
}

void OdbStarWindow::build()
{
    auto *frame = new QGroupBox(frameCaption(), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px(360), 0, px(12975), px(10700));
    // A narrow type of 8 points, so that the longest line names fit.
    QFont small(report::EmbeddedFonts::family(QStringLiteral("Arial")));
    small.setPointSizeF(8);
    frame->setFont(small);
    buildHeadings(frame);

    // The grid's right edge: 12240 + 615 + 120 = 12975 twips, which is the frame's width.
    const int gridRight = columnLeft(OdbStarRowTable::columns) + kBoxWidth + 120;
    for (int i = 0; i < OdbStarRowTable::rows; ++i) {
        const int top = rowTop(i);
        const bool head = OdbStarRowTable::isHeadLine(i);
        // Head lines start at 120 twips and other lines are indented to 840; both end 60 twips
        // before the code at 4080.
        label(frame, QStringLiteral("lblNazov%1").arg(i), OdbStarRowTable::windowLabel(i), head ? 120 : 840, top + 20,
              4080 - (head ? 120 : 840) - 60);
        label(frame, QStringLiteral("lblKod%1").arg(i), OdbStarRowTable::code(i), 4080, top + 20, 555);
        // The rule under each row lies 40 twips above the next row's top.
        rule(frame, Qt::Horizontal, 120, top + kRowPitch - 40, gridRight - 120);
        for (int n = 1; n <= OdbStarRowTable::columns; ++n) {
            auto *b = new StatementBox(n, i, frame);
            b->setObjectName(QStringLiteral("txt%1_%2").arg(n).arg(i));
            b->setAccessibleName(QStringLiteral("Riadok %1, stĺpec %2").arg(OdbStarRowTable::code(i)).arg(n));
            b->setAccessibleDescription(OdbStarRowTable::windowLabel(i));
            b->setGeometry(px(columnLeft(n)), px(top), px(kBoxWidth), px(kBoxHeight));
            addBox(b);
            // m_txt keeps each box by column and row, for box().
            m_txt[std::size_t(n - 1)][std::size_t(i)] = b;
        }
    }
    // The ambulant and the field columns, and the codes, are ruled off.
    for (int left : {4020, columnLeft(1) - 112, columnLeft(6) - 112, gridRight})
        rule(frame, Qt::Vertical, left, 240, rowTop(OdbStarRowTable::rows) - 240);

    // Zápis closes the window only after a successful save; Storno closes it with Rejected.
    m_ok = addButton("cmdOk", QStringLiteral("Zápis"), [this] { save(); });
    m_cancel = addButton("cmdZrusit", QStringLiteral("Storno"), [this] { finish(QDialog::Rejected); });
    m_ok->setGeometry(px(13440), px(9240), px(1215), px(375));
    m_cancel->setGeometry(px(13440), px(9720), px(1215), px(375));

    // Row by row, column 1 to 10 within a row, then "Zápis" and "Storno".
    QWidget *previous = nullptr;
    for (int i = 0; i < OdbStarRowTable::rows; ++i)
        for (int n = 1; n <= OdbStarRowTable::columns; ++n) {
            if (previous)
                setTabOrder(previous, box(n, i));
            previous = box(n, i);
        }
    setTabOrder(previous, m_ok);
    setTabOrder(m_ok, m_cancel);
}

void OdbStarWindow::buildHeadings(QWidget *frame)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    // Left edge and width spanning boxes first to last. Example: over(1, 5) gives 4680 and 4 × 840
    // + 615 = 3975 twips.
    auto over = [](int first, int last) { return std::pair{columnLeft(first), columnLeft(last) + kBoxWidth - columnLeft(first)}; };
    for (int group = 0; group < 2; ++group) {
        const int base = group * 5; // column 1 or 6 is the group's total
        const auto [allLeft, allWidth] = over(base + 1, base + 5);
        label(frame, QStringLiteral("lblSkupina%1").arg(group),
              group == 0 ? QStringLiteral("Počet aktivít ambulantných") : QStringLiteral("Počet aktivít terénnych (mobilných)"),
              allLeft, 240, allWidth, centre);
        const auto [indLeft, indWidth] = over(base + 2, base + 3);
        label(frame, QStringLiteral("lblIndividualne%1").arg(group), QStringLiteral("individuálne"), indLeft, 600,
              indWidth, centre);
        const auto [grpLeft, grpWidth] = over(base + 4, base + 5);
        label(frame, QStringLiteral("lblSkupinove%1").arg(group), QStringLiteral("skupinové"), grpLeft, 600, grpWidth,
              centre);
        // A group's first column holds its total, so "spolu" is centred over that column, a little
        // wider than the box.
        label(frame, QStringLiteral("lblSpolu%1").arg(group), QStringLiteral("spolu"), columnLeft(base + 1) - 60, 840,
              kBoxWidth + 120, centre);
        // Columns 2 and 4 of a group (7 and 9 in the second group) are labelled "jednoraz.";
        // columns 3 and 5 are labelled "opakuj.".
        for (int n = base + 2; n <= base + 5; ++n)
            label(frame, QStringLiteral("lblDruh%1").arg(n),
                  (n - base) % 2 == 0 ? QStringLiteral("jednoraz.") : QStringLiteral("opakuj."), columnLeft(n) - 100, 960,
                  kBoxWidth + 200, centre);
    }
    for (int n = 1; n <= OdbStarRowTable::columns; ++n)
        label(frame, QStringLiteral("lblStlpec%1").arg(n), QString::number(n), columnLeft(n), 1320, kBoxWidth, centre);
    rule(frame, Qt::Horizontal, 120, kGridTop - 60, columnLeft(OdbStarRowTable::columns) + kBoxWidth);
}

void OdbStarWindow::load()
{
    QString error;
    const QString errorTitle = QStringLiteral("Chybová správa");
    // After a read failure the window goes no further than refuse, and no box gets a text.
    if (!m_store.load(&error)) {
        tell(failureMessage(QStringLiteral("Údaje oddielu V nie je možné načítať."), error), errorTitle,
             PromptIcon::Exclamation);
        refuse();
        return;
    }
    switch (m_store.state()) {
    case OdbStarStore::State::Unusable:
        // Nothing is matched or written: the table stays for whoever repairs it.
        tell(QStringLiteral("Tabuľka odbstar obsahuje %1 riadkov, oddiel V ich má 28 v poradí riadkov výkazu. "
                            "Údaje nie je možné upravovať, v tabuľke zostali bez zmeny.")
                 .arg(m_store.rowCount()),
             errorTitle, PromptIcon::Exclamation);
        refuse();
        return;
    // A Partial table is edited as it is; save adds the rows it lacks.
    case OdbStarStore::State::Partial:
        tell(QStringLiteral("Tabuľka odbstar obsahuje len prvých %1 z 28 riadkov oddielu V; chýbajúce riadky sa "
                            "doplnia pri zápise.")
                 .arg(m_store.rowCount()),
             QStringLiteral("Upozornenie"), PromptIcon::Exclamation);
        break;
    case OdbStarStore::State::Empty:
    case OdbStarStore::State::Filled:
        break;
    }
    // NULL counts show as 0 and are saved as a blank, since storedText turns a zero into " ".
    if (m_store.missingCounts() > 0)
        tell(QStringLiteral("Niektoré počty v tabuľke odbstar chýbajú (spolu %1); zobrazujú sa ako 0 a pri zápise "
                            "sa uložia ako prázdne.")
                 .arg(m_store.missingCounts()),
             QStringLiteral("Upozornenie"), PromptIcon::Exclamation);
    // Empty means the table had no rows at all.
    m_tableFilled = m_store.state() != OdbStarStore::State::Empty;
    const OdbStarGrid &texts = m_store.texts();
    for (int i = 0; i < OdbStarRowTable::rows; ++i)
        for (int n = 1; n <= OdbStarRowTable::columns; ++n)
            box(n, i)->setText(texts[std::size_t(i)][std::size_t(n - 1)]);
}

void OdbStarWindow::showEvent(QShowEvent *event)
{
    StatementWindow::showEvent(event);
    // Focus goes to the first box of the first row each time the window is shown.
    box(1, 0)->setFocus(Qt::OtherFocusReason);
}

void OdbStarWindow::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    StatementWindow::keyPressEvent(event);
}

OdbStarGrid OdbStarWindow::grid() const
{
    OdbStarGrid g;
    for (int i = 0; i < OdbStarRowTable::rows; ++i)
        for (int n = 1; n <= OdbStarRowTable::columns; ++n)
            g[std::size_t(i)][std::size_t(n - 1)] = box(n, i)->text();
    return g;
}

// The column's mark is cleared first, and for a group's last column (5 or 10) also the mark of its
// total column (1 or 6). Only the answers given now decide where focus returns.
void OdbStarWindow::validateBox(StatementBox *left, QWidget *)
{
    const int n = left->column();
    m_refocusRow[std::size_t(n)] = -1;
    if (n == 5 || n == 10)
        m_refocusRow[std::size_t(n - 4)] = -1;
    // Each mismatch found in the whole grid as typed is asked about. A declined one is passed
    // over, and a confirmed one marks its row in its column. A confirmed one that ends validation
    // stops the rest.
    for (const OdbStarChecks::Mismatch &m : OdbStarChecks::mismatches(grid(), n, left->index())) {
        if (!confirm(m.message))
            continue;
        m_refocusRow[std::size_t(m.column)] = m.row;
        if (m.endsValidation)
            break;
    }
}

// Returns the box to return to after leaving left, or null when none is marked. For columns 5 and
// 10, a row marked in the group's total column wins over one marked in the column itself.
StatementBox *OdbStarWindow::refocusTarget(StatementBox *left)
{
    const int n = left->column();
    StatementBox *target = nullptr;
    if (refocusRow(n) >= 0)
        target = box(n, refocusRow(n));
    if ((n == 5 || n == 10) && refocusRow(n - 4) >= 0)
        target = box(n - 4, refocusRow(n - 4));
    return target;
}

void OdbStarWindow::save()
{
    QString error;
    if (!m_store.save(grid(), &error)) {
        // Nothing was written; the window stays open with the grid as typed.
        tell(failureMessage(QStringLiteral("Údaje oddielu V sa nepodarilo zapísať, tabuľka odbstar zostala bez zmeny."),
                            error),
             QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
        return;
    }
    // Only a successful write closes the window, with Accepted.
    finish(QDialog::Accepted);
}

// Every call of reject ends the window as Storno does.
void OdbStarWindow::reject() { finish(QDialog::Rejected); }

} // namespace ulk
