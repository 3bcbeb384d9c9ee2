#pragma once
#include <QString>

// The fonts the pages and windows are measured for, carried in the program:
// Liberation Serif, Sans and Mono, the metric twins of Times New Roman, Arial
// and Courier New, in the faces the program draws (:/fonts/, taken from
// Debian's fonts-liberation at build time, with its copyright notice and
// licence beside them). A computer without them, or with other versions of
// them, shows and prints the same: the system's fonts of these families are
// kept out of the program, so that each name leads to the carried face alone.
namespace ulk::report {

class EmbeddedFonts {
public:
    // Registers the carried faces with Qt, once. The program does so as it
    // starts, before any window is made; asking for a family below does so
    // in any case (a test that never started the program). False when a face
    // could not be registered.
    static bool install();

    // The family drawn for a family a layout was designed with: the carried
    // font for Times New Roman, Arial and Courier New (and for the carried
    // names themselves), any other family as it is.
    static QString family(const QString &designedFamily);

    // The resources of the carried faces (":/fonts/LiberationSans-Bold.ttf", ...).
    static QStringList faceFiles();
};

} // namespace ulk::report
