#pragma once

#include <QString>

class QApplication;

// The library's default style sheet (":/ui_base/ui_base.qss").
class DefaultStyleSheet
{
public:
    static QString Text();
    // Puts the default sheet in front of the application's sheet, so rules set by the host win; applying
    // it twice changes nothing. False when the sheet cannot be read.
    static bool Apply(QApplication& app);
};

bool ApplyDefaultStyleSheet(QApplication& app);
