#pragma once

#include <QFont>
#include <QString>

// The desktop hands the client its font (the platform theme: GTK's or the desktop's settings). A family that
// is not installed is quietly replaced by fontconfig, and the pages are then measured in a font nobody chose:
// worth one line in the log.
class DesktopFontCheck
{
public:
    // The log line for `font` when its family is not the one that draws it; empty when it is.
    static QString Mismatch(const QFont& font);
};
