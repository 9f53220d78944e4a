#pragma once

#include "ui_base/widget/zvListItemWidget.h"

// Base of a plugin's page in the host's settings window. The window asks a page to refresh when it is
// shown and to apply or drop what it holds when the window closes.
class SettingItemWidgetBase : public zvListItemWidget
{
    Q_OBJECT
public:
    explicit SettingItemWidgetBase(QWidget* parent = nullptr, const QString& name = QString(), int nItemType = 0,
                                   bool bHoverable = true)
        : zvListItemWidget(parent, name, nItemType, bHoverable)
    {
    }

    virtual void RefreshData() {}
    virtual void SaveData() {}
};
