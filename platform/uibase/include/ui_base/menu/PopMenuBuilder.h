#pragma once

#include "ui_base/menu/PopMenuData.h"

class QMenu;
class QObject;

// Builds QMenus from POP_MENU_ITEM_DATA lists and opens them without blocking; the chosen entry's
// callback runs with its action name after the menu has closed.
class PopMenuBuilder
{
public:
    // The menu deletes itself when closed. Returns it (for tests and callers that watch it), or null for
    // an empty list.
    static QMenu* ShowMenu(const QList<POP_MENU_ITEM_DATA>& items, const POP_MENU_SHOW_DATA& show);
    // Fills a menu without showing it; callbacks run only while `context` exists (null: the application).
    static void Fill(QMenu* menu, const QList<POP_MENU_ITEM_DATA>& items, QObject* context = nullptr);
};

QMenu* modPopMenu_ShowMenu(const QList<POP_MENU_ITEM_DATA>& items, const POP_MENU_SHOW_DATA& show);
void modPopMenu_AppendSeperator(QList<POP_MENU_ITEM_DATA>& items);
