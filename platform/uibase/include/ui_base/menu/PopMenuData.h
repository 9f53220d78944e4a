#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// One entry of a pop-up menu. The callback gets the action name when the entry is chosen.
struct POP_MENU_ITEM_DATA
{
    QString strText;                 // shown as given (already translated)
    QString strActionName;           // object name of the action and the callback's argument
    bool bEnabled = true;
    QString strState;                // "Selected": shown checked
    bool bChecked = false;           // shown checked as well
    QString strIndicator;            // "toSubMenu": opens strSubMenuName; "redPoint": a red dot
    QString strSubMenuName;          // object name of the sub-menu
    QList<POP_MENU_ITEM_DATA> subItems;
    std::function<void(const QString&)> funcCallback;
    bool bSeparator = false;

    bool IsChecked() const { return bChecked || strState == QLatin1String("Selected"); }
};

// Where and for whom the menu opens.
struct POP_MENU_SHOW_DATA
{
    QPointer<QWidget> pOwner;        // parent of the menu; the menu closes with it
    QPoint ptGlobal;                 // anchor in screen coordinates
    bool bAlignRight = false;        // the menu's right edge at the anchor (for buttons at a window's right)
    QString strMenuName = QStringLiteral("PopMenu");
};
