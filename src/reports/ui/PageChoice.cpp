#include "reports/ui/PageChoice.h"

#include "reports/ReportPainter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <private/qcups_p.h>

namespace ulk::report {

namespace {
// The controls by the object names Qt's print dialog gives them.
const char *const kListChoice = "pagesRadioButton";
const char *const kList = "pagesLineEdit";
const char *const kPageSet = "pageSetCombo";

// Takes an option of the job off the list of names and values that the
// printer hands to the print system (Qt's own clearCupsOption leaves the
// value behind, and the list then breaks the print).
void dropJobOption(QPrinter *printer, const QString &name)
{
    QStringList options = printer->printEngine()->property(PPK_CupsOptions).toStringList();
    const qsizetype at = options.indexOf(name);
    if (at < 0 || at % 2 != 0)
        return;
    options.remove(at, 2);
    printer->printEngine()->setProperty(PPK_CupsOptions, options);
}
} // namespace

PageChoice::PageChoice(QPrintDialog *dialog, QPrinter *printer, int pageCount)
    : QObject(dialog), m_dialog(dialog), m_printer(printer), m_pageCount(pageCount)
{
    if (auto *list = dialog->findChild<QLineEdit *>(QString::fromLatin1(kList)))
        connect(list, &QLineEdit::textChanged, this, [this](const QString &text) {
            const QPageRanges ranges = QPageRanges::fromString(text);
            m_printer->setPageRanges(ranges.lastPage() <= m_pageCount ? ranges : QPageRanges());
        });
}

QList<int> PageChoice::pages(int currentPage) const
{
    if (m_printer->printRange() == QPrinter::CurrentPage)
        return {currentPage};
    if (m_printer->printRange() != QPrinter::PageRange || m_printer->pageRanges().isEmpty())
        return ReportPainter::allPages(m_pageCount);
    // From … to keeps the print system's odd or even pages, which the dialog
    // counts from the first page printed.
    const auto *listChoice = m_dialog->findChild<QRadioButton *>(QString::fromLatin1(kListChoice));
    QCUPSSupport::PageSet pageSet = QCUPSSupport::AllPages;
    if (listChoice && listChoice->isChecked()) {
        if (const auto *set = m_dialog->findChild<QComboBox *>(QString::fromLatin1(kPageSet)))
            pageSet = qvariant_cast<QCUPSSupport::PageSet>(set->currentData());
        dropJobOption(m_printer, QStringLiteral("page-ranges"));
        dropJobOption(m_printer, QStringLiteral("page-set"));
    }
    QList<int> pages;
    for (const QPageRanges::Range &range : m_printer->pageRanges().toRangeList())
        for (int page = range.from; page <= std::min(range.to, m_pageCount); ++page)
            if (pageSet == QCUPSSupport::AllPages || (page % 2 == 1) == (pageSet == QCUPSSupport::OddPages))
                pages << page - 1;
    return pages;
}

} // namespace ulk::report
