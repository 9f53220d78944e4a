/*
 * A CommonWindow with 8 px rounded corners and a 12 px shadow; the constructor sets which title
 * bar buttons show, the separator and drag-to-move.
 */
#include "ui_base/dialog/RoundShadowSimpleDialog.h"

#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/window/HighDpiMgr.h"

RoundShadowSimpleDialog::RoundShadowSimpleDialog(QWidget* parent, bool bTitleBar, const QString& name,
                                                 bool bShowCloseBtn, bool bShowMinBtn, bool bShowMaxBtn,
                                                 bool bTitleSeparator, bool bDragMove)
    : CommonWindow(parent, name, 8, 12, bTitleBar)
{
    HighDpiMgr::Register(this, "RoundShadowSimpleDialog");
    // Without a title bar, the three button flags have no effect.
    if (TitleBar()) {
        TitleBar()->ShowCloseBtn(bShowCloseBtn);
        TitleBar()->ShowMinBtn(bShowMinBtn);
        TitleBar()->ShowMaxBtn(bShowMaxBtn);
    }
    ShowTitleSeparator(bTitleSeparator);
    SetDragMove(bDragMove);
}
