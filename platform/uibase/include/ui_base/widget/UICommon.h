#pragma once

#include <QString>

class QWidget;

// Sets a widget's object name and re-applies the style sheet to it and every widget below it, so that
// rules keyed on the new name (an icon, a colour) take effect at once.
void UICommon_SetObjectNamePolish(QWidget* widget, const QString& name);
// Re-applies the style sheet to a widget and every widget below it (after a dynamic property changed).
void UICommon_RepolishAll(QWidget* widget);
// Re-applies the style sheet to one widget after a dynamic property changed. A widget not polished yet is left
// alone: its first polish sees the property.
void UICommon_Repolish(QWidget* widget);
// Whether showing `widget` can wait for its parent: it is not hidden and its parent is not shown yet, so it
// shows with the parent. Showing it earlier only polishes it and lays it out at a size it will not keep.
bool UICommon_ShowsWithParent(const QWidget* widget);
