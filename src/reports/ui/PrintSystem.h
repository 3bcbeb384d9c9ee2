#pragma once
#include <QString>

// What the CUPS print system, which Qt prints through, says of the
// program's printing, told in Slovak: whether the print dialog has a printer
// to offer, and whether a print job reached its queue. Qt's print engine
// hands the finished job to the print system when its painter ends and keeps
// no word of the answer; libcups keeps the answer to the last request of each
// thread, and that is read here.
namespace ulk::report {

class PrintSystem {
public:
    // Why the print dialog would offer no printer (the print system is not
    // running, no printer is installed), or empty when it has one.
    static QString missingPrinterCause();
    // Called on the thread that printed, right after the painter ended a
    // print to the named printer of the print system, before any other call
    // of it: why the print system did not take the job, or empty when a queue
    // holds it (a stopped queue too: it prints once started again).
    static QString refusedJobCause(const QString &printer);
};

} // namespace ulk::report
