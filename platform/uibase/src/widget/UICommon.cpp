#include "ui_base/widget/UICommon.h"

#include <QStyle>
#include <QWidget>

void UICommon_Repolish(QWidget* widget)
{
    // A widget not polished yet reads its properties and name at its first polish; polishing it now would
    // only be done again then.
    if (!widget || !widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void UICommon_RepolishAll(QWidget* widget)
{
    if (!widget)
        return;
    QList<QWidget*> all = widget->findChildren<QWidget*>();
    all.prepend(widget);
    for (QWidget* w : all)
        UICommon_Repolish(w);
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
