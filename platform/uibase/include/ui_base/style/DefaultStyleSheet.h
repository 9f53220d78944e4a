#pragma once

#include <QString>

class QApplication;

// The library's default style sheet (":/ui_base/ui_base.qss"), in the current look (ColorScheme).
class DefaultStyleSheet
{
public:
    static QString Text();
    // Puts the default sheet in front of the application's sheet, so rules set by the host win; applying
    // it twice changes nothing. False when the sheet cannot be read.
    static bool Apply(QApplication& app);
    // Puts the sheet in the current look in place of the one applied before; nothing when none was.
    static void Reapply(QApplication& app);
};

bool ApplyDefaultStyleSheet(QApplication& app);
