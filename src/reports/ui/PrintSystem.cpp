#include "reports/ui/PrintSystem.h"

#include <QPrinterInfo>
#include <cups/cups.h>

namespace ulk::report {

namespace {

QString serviceDown() { return QStringLiteral("tlačový systém nie je spustený"); }

// The printers the print system knows, asked anew.
class Destinations {
public:
    Destinations() : m_count(cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests)), m_status(cupsLastError()) {}
    ~Destinations() { cupsFreeDests(m_count, m_dests); }
    Destinations(const Destinations &) = delete;
    Destinations &operator=(const Destinations &) = delete;

    bool reached() const { return m_status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE; }
    bool has(const QByteArray &name) const { return cupsGetDest(name.constData(), nullptr, m_count, m_dests); }

private:
    cups_dest_t *m_dests = nullptr;
    int m_count = 0;
    ipp_status_t m_status;
};

} // namespace

QString PrintSystem::missingPrinterCause()
{
    // The print dialog offers what Qt lists.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return QString();
    return Destinations().reached() ? QStringLiteral("nie je nainštalovaná žiadna tlačiareň") : serviceDown();
}

QString PrintSystem::refusedJobCause(const QString &printer)
{
    const ipp_status_t status = cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    // The job goes to the queue, not to an instance of its options.
    const QString queue = printer.section(QLatin1Char('/'), 0, 0);
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return QStringLiteral("tlačiareň %1 neprijíma úlohy").arg(queue);
    // A queue removed and a print system stopped meanwhile fail alike
    // (libcups's own request for the queue fails): asked again, they differ.
    const Destinations known;
    if (!known.reached())
        return serviceDown();
    if (!known.has(queue.toLocal8Bit()))
        return QStringLiteral("tlačiareň %1 už neexistuje").arg(queue);
    return QStringLiteral("tlačový systém úlohu neprijal (stav 0x%1)").arg(int(status), 4, 16, QLatin1Char('0'));
}

} // namespace ulk::report
