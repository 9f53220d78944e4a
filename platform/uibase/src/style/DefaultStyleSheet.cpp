/*
 * Merges the library's default style sheet, built by ColorScheme from a resource path, into the
 * application's style sheet, wrapped between a start and an end marker comment. Apply puts the
 * block in front of any existing rules once; Reapply finds both markers and swaps only the text
 * between them, so it changes nothing unless Apply has run first.
 */
#include "ui_base/style/DefaultStyleSheet.h"

#include "ui_base/style/ColorScheme.h"

#include <QApplication>

namespace {
const char* const kSheetPath = ":/ui_base/ui_base.qss";
const char* const kMarker = "/* zvuibase default sheet */";
const char* const kEndMarker = "/* zvuibase default sheet end */";
}

QString DefaultStyleSheet::Text()
{
    return ColorScheme::Instance()->SheetText(QString::fromLatin1(kSheetPath));
}

bool DefaultStyleSheet::Apply(QApplication& app)
{
    const QString current = app.styleSheet();
    // A second Apply finds the start marker and stops, so the block is never stacked twice.
    if (current.contains(QLatin1String(kMarker)))
        return true;
    const QString sheet = Text();
    if (sheet.isEmpty())
        return false;
    app.setStyleSheet(QLatin1String(kMarker) + QLatin1Char('\n') + sheet + QLatin1Char('\n') + QLatin1String(kEndMarker)
                      + QLatin1Char('\n') + current);
    return true;
}

void DefaultStyleSheet::Reapply(QApplication& app)
{
    const QString current = app.styleSheet();
    const int start = current.indexOf(QLatin1String(kMarker));
    const int end = current.indexOf(QLatin1String(kEndMarker));
    if (start < 0 || end < start)
        return;
    const QString sheet = Text();
    if (sheet.isEmpty())
        return;
    QString next = current;
    // The replaced span runs from the start marker up to, not including, the end marker, so the
    // end marker and every rule after it stay as they were.
    next.replace(start, end - start,
                 QLatin1String(kMarker) + QLatin1Char('\n') + sheet + QLatin1Char('\n'));
    app.setStyleSheet(next);
}

bool ApplyDefaultStyleSheet(QApplication& app)
{
    return DefaultStyleSheet::Apply(app);
}
