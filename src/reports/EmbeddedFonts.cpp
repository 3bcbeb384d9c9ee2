#include "reports/EmbeddedFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace ulk::report {

namespace {

struct Carried {
    const char *designed;
    const char *family;
};
constexpr Carried kCarried[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

// Qt takes the system's fonts from fontconfig, and a system font of a carried
// family (another version of Liberation) could be drawn in place of the
// carried face of the same name. The program's own fontconfig set-up (the
// user's, with these families refused) keeps them out of its font list.
bool refuseSystemCopies()
{
    QByteArray rules = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
                       "<fontconfig><selectfont><rejectfont>";
    for (const Carried &c : kCarried)
        rules += QByteArray("<pattern><patelt name=\"family\"><string>") + c.family + "</string></patelt></pattern>";
    rules += "</rejectfont></selectfont></fontconfig>";
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return false;
    const bool set = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules.constData()), FcTrue)
        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return set;
}

bool registerFaces()
{
    // A program without a window system of its own (a core tool) draws nothing.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    bool all = refuseSystemCopies();
    for (const QString &file : EmbeddedFonts::faceFiles())
        all = QFontDatabase::addApplicationFont(file) >= 0 && all;
    return all;
}

} // namespace

bool EmbeddedFonts::install()
{
    static const bool installed = registerFaces();
    return installed;
}

QString EmbeddedFonts::family(const QString &designedFamily)
{
    install();
    for (const Carried &c : kCarried)
        if (designedFamily.compare(QLatin1String(c.designed), Qt::CaseInsensitive) == 0
            || designedFamily.compare(QLatin1String(c.family), Qt::CaseInsensitive) == 0)
            return QLatin1String(c.family);
    return designedFamily;
}

QStringList EmbeddedFonts::faceFiles()
{
    // The faces the pages and windows draw, as cmake/EmbeddedFonts.cmake embeds them.
    QStringList files;
    for (const QString &name : QDir(QStringLiteral(":/fonts")).entryList({QStringLiteral("*.ttf")}, QDir::Files))
        files << QStringLiteral(":/fonts/") + name;
    return files;
}

} // namespace ulk::report
