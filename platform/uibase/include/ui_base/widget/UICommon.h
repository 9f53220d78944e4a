#pragma once

#include <QString>

class QWidget;

// Sets a widget's object name and re-applies the style sheet to it and every widget below it, so that
// rules keyed on the new name (an icon, a colour) take effect at once.
void UICommon_SetObjectNamePolish(QWidget* widget, const QString& name);
// Re-applies the style sheet to a widget and every widget below it (after a dynamic property changed).
void UICommon_RepolishAll(QWidget* widget);
