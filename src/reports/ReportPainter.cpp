/*
 * Paints laid-out report pages onto a paged device and writes whole documents to PDF files.
 * Positions are in twips: paint maps the document's page size onto each device page with one scale
 * for both axes, and paintPage draws a page's lines and then its texts. writePdf runs a QPdfWriter
 * at 1440 dots per inch over a QSaveFile, so the target file is replaced only when every page was
 * painted and the commit succeeded. A pageDone callback reports progress and can stop painting,
 * which is told apart from a failure.
 */
#include "reports/ReportPainter.h"

#include "common/FailureText.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <numeric>
#include <cerrno>
#include <optional>

namespace ulk::report {

namespace {

// Any style other than Dash or Dot draws a solid line.
Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

int alignmentFlags(Alignment a)
{
    switch (a) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// The Slovak cause of a failed file whose system error number is lost.
QString fileCause(const QFileDevice &file)
{
    const QString cause = failureCause(file.errorString());
    return cause.isEmpty() ? QStringLiteral("súbor sa nepodarilo zapísať") : cause;
}

} // namespace

// A4 in the document's orientation with no margins, so twip positions count from the paper's edge.
QPageLayout ReportPainter::pageLayout(const ReportDocument &doc)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void ReportPainter::paintPage(const ReportPage &page, QPainter &painter)
{
    for (const PlacedLine &l : page.lines) {
        QPen pen(Qt::black);
        pen.setWidthF(15); // about a pixel of the designer, 1/96 inch
        pen.setStyle(penStyle(l.style));
        painter.setPen(pen);
        painter.drawLine(l.line);
    }
    painter.setPen(Qt::black);
    // The font and its metrics are rebuilt only when a text's font differs from the previous one,
    // so a run of texts in the same font is measured with one QFontMetricsF.
    QFont font;
    std::optional<QFontMetricsF> metrics;
    for (const PlacedText &t : page.texts) {
        if (t.text.isEmpty())
            continue;
        const QFont f = t.font.qfont();
        if (!metrics || f != font) {
            font = f;
            metrics.emplace(font);
            painter.setFont(font);
        }
        // A text longer than its box is cut at the box's edge, never drawn
        // over a neighbour; only such a text is clipped (a clip costs a PDF
        // a state of its own, twice the bytes and a third of the time).
        const bool cut = metrics->horizontalAdvance(t.text) > t.rect.width();
        if (cut)
            painter.setClipRect(t.rect);
        // TextDontClip keeps drawText from clipping by itself; cutting is left to the clip
        // rectangle set above.
        painter.drawText(t.rect, alignmentFlags(t.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         t.text);
        if (cut)
            painter.setClipping(false);
    }
}

ReportPainter::Outcome ReportPainter::paint(const ReportDocument &doc, QPagedPaintDevice *device,
                                           const QList<int> &pages, const PageDone &pageDone)
{
    QList<int> painted = pages;
    // Page numbers outside 0 to pageCount-1 are dropped; duplicates stay and are painted twice.
    painted.removeIf([&doc](int i) { return i < 0 || i >= doc.pageCount(); });
    QPainter painter;
    if (!painter.begin(device))
        return Outcome::Failed;
    // Page by page: each is laid out, painted and dropped.
    for (int n = 0; n < painted.size(); ++n) {
        // The painter starts on the first page, so a new page is asked for only from the second
        // one on.
        if (n > 0 && !device->newPage()) {
            painter.end();
            return Outcome::Failed;
        }
        // Twips onto the device's page, the same scale both ways.
        const double scale = std::min(device->width() / doc.pageSize.width(),
                                      device->height() / doc.pageSize.height());
        painter.resetTransform();
        painter.setViewport(0, 0, int(doc.pageSize.width() * scale), int(doc.pageSize.height() * scale));
        painter.setWindow(0, 0, int(doc.pageSize.width()), int(doc.pageSize.height()));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintPage(doc.pages.at(painted.at(n)), painter);
        // pageDone gets the number of pages painted so far and the total; returning false ends
        // with Stopped.
        if (pageDone && !pageDone(n + 1, int(painted.size()))) {
            painter.end();
            return Outcome::Stopped;
        }
    }
    return painter.end() ? Outcome::Painted : Outcome::Failed;
}

QList<int> ReportPainter::allPages(int pageCount)
{
    // A negative count gives an empty list; a count of 3 gives 0, 1, 2.
    QList<int> pages(std::max(0, pageCount));
    std::iota(pages.begin(), pages.end(), 0);
    return pages;
}

bool ReportPainter::writePdf(const ReportDocument &doc, const QString &filePath, QString *error,
                             const PageDone &pageDone)
{
    // errno is read right after the failing call; a value of zero falls back to the file's own
    // error text.
    const auto fail = [error](const QFileDevice &file, int errnoValue) {
        if (error)
            *error = errnoValue != 0 ? systemCause(errnoValue) : fileCause(file);
        return false;
    };
    QSaveFile file(filePath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(file, errno);
    Outcome outcome;
    {
        QPdfWriter writer(&file);
        // At 1440 dots per inch one device unit is one twip.
        writer.setResolution(1440);
        writer.setTitle(doc.caption.isEmpty() ? doc.reportName : doc.caption);
        writer.setCreator(QStringLiteral("Evidencia klientov ULK"));
        writer.setPageLayout(pageLayout(doc));
        outcome = paint(doc, &writer, allPages(doc.pageCount()), pageDone);
    }
    if (outcome != Outcome::Painted) {
        // cancelWriting discards the temporary output, leaving any existing file at filePath as it
        // was.
        file.cancelWriting();
        if (outcome == Outcome::Stopped) {
            // A stop from pageDone returns false with an empty error, so the caller can tell it
            // apart from a failure.
            if (error)
                error->clear();
            return false;
        }
        return fail(file, 0);
    }
    errno = 0;
    if (!file.commit())
        return fail(file, errno);
    return true;
}

} // namespace ulk::report
