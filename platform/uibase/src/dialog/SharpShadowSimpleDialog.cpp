/*
 * A CommonWindow with square corners (radius 0) and an 8 px shadow, set up otherwise like
 * RoundShadowSimpleDialog.
 */
#include "ui_base/dialog/SharpShadowSimpleDialog.h"

#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/window/HighDpiMgr.h"

SharpShadowSimpleDialog::SharpShadowSimpleDialog(QWidget* parent, bool bTitleBar, const QString& name,
                                                 bool bShowCloseBtn, bool bShowMinBtn, bool bShowMaxBtn,
                                                 bool bTitleSeparator, bool bDragMove)
    : CommonWindow(parent, name, 0, 8, bTitleBar)
{
    HighDpiMgr::Register(this, "SharpShadowSimpleDialog");
    if (TitleBar()) {
        TitleBar()->ShowCloseBtn(bShowCloseBtn);
        TitleBar()->ShowMinBtn(bShowMinBtn);
        TitleBar()->ShowMaxBtn(bShowMaxBtn);
    }
    ShowTitleSeparator(bTitleSeparator);
    // This switches CommonWindow's left-button window dragging on or off.
    SetDragMove(bDragMove);
}
