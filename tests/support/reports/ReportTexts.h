#pragma once
#include "reports/ReportDocument.h"

#include <QList>
#include <QStringList>

namespace ulk::test {

// The texts of placed texts, in their order.
QStringList texts(const QList<report::PlacedText> &list);
// The texts of the detail lines (Section1) of a page, one list per line
// printed, in column order.
QList<QStringList> detailRows(const report::ReportPage &page);
// A list of clients laid out under the caption, one a line ("Klient 0",
// "Klient 1" …), 57 lines a page.
report::ReportDocument listOf(int clients, const QString &caption = QStringLiteral("Zoznam klientov ULK"));

} // namespace ulk::test
