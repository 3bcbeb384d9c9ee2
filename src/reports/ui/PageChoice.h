#pragma once
#include <QList>
#include <QObject>

class QPrintDialog;
class QPrinter;

// The pages of a report that the user chooses in the print dialog, in the
// order they are printed: all of them, the current one, from … to, or a list
// of pages and ranges ("Strany": "1,3-4"), each listed page once and in the
// report's order.
// Qt's print dialog holds a list for wrong unless the printer has page
// ranges already, which it sets only after that check; so here the printer
// takes the list while it is typed (a page past the report's end makes the
// list wrong, and the dialog says so). A list is printed here, and what the
// dialog asks of the print system for it (to pick the same pages again, and
// odd or even pages by their place in the job) is taken back: odd or even
// pages of a list are the report's odd or even pages among those listed.
namespace ulk::report {

class PageChoice : public QObject {
    Q_OBJECT
public:
    // Watches the dialog's list of pages for a report of pageCount pages;
    // lives as long as the dialog.
    PageChoice(QPrintDialog *dialog, QPrinter *printer, int pageCount);

    // Once the dialog is accepted: the pages chosen (0-based).
    QList<int> pages(int currentPage) const;

private:
    QPrintDialog *m_dialog;
    QPrinter *m_printer;
    int m_pageCount;
};

} // namespace ulk::report
