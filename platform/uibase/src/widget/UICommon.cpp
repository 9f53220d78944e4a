#include "ui_base/widget/UICommon.h"

#include <QStyle>
#include <QWidget>

void UICommon_RepolishAll(QWidget* widget)
{
    if (!widget)
        return;
    QList<QWidget*> all = widget->findChildren<QWidget*>();
    all.prepend(widget);
    for (QWidget* w : all) {
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}

void UICommon_SetObjectNamePolish(QWidget* widget, const QString& name)
{
    // The same name keeps the same rules; a repolish of the whole subtree is not cheap.
    if (!widget || widget->objectName() == name)
        return;
    widget->setObjectName(name);
    UICommon_RepolishAll(widget);
}

bool UICommon_ShowsWithParent(const QWidget* widget)
{
    return widget && !widget->isWindow() && !widget->isHidden() && widget->parentWidget()
        && !widget->parentWidget()->isVisible();
}
