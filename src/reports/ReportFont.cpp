#include "reports/ReportFont.h"

#include "reports/EmbeddedFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace ulk::report {

ReportFont ReportFont::timesNewRoman(double pointSize, bool bold, bool italic, bool underline)
{
    return {QStringLiteral("Times New Roman"), pointSize, bold, italic, underline};
}

ReportFont ReportFont::arial(double pointSize, bool bold, bool italic, bool underline)
{
    return {QStringLiteral("Arial"), pointSize, bold, italic, underline};
}

QFont ReportFont::qfont() const
{
    QFont f(EmbeddedFonts::family(family));
    f.setPixelSize(std::max(1, int(std::lround(pointSize * 20.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Unhinted outlines measure the same on the screen, the printer and in a PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

double ReportFont::lineHeight() const
{
    // Measured once per font: reports ask for it for every control of every row.
    static QHash<QString, double> heights;
    const QString key = QStringLiteral("%1|%2|%3%4%5").arg(family).arg(pointSize).arg(bold).arg(italic).arg(underline);
    auto it = heights.constFind(key);
    if (it == heights.constEnd())
        it = heights.insert(key, std::ceil(QFontMetricsF(qfont()).height()));
    return *it;
}

} // namespace ulk::report
