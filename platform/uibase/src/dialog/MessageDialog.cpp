/*
 * A CommonWindow with 8 px corners and a 12 px shadow; its constructor chooses the title bar
 * buttons, the separator and stay-on-top.
 */
#include "ui_base/dialog/MessageDialog.h"

#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/window/HighDpiMgr.h"

MessageDialog::MessageDialog(const QString& name, QWidget* parent, bool bShowMinBtn, bool bShowMaxBtn,
                             bool bTitleSeparator, bool bStayOnTop, bool bTitleBar)
    : CommonWindow(parent, name.isEmpty() ? QStringLiteral("MessageDialog") : name, 8, 12, bTitleBar)
{
    HighDpiMgr::Register(this, "MessageDialog");
    if (TitleBar()) {
        TitleBar()->ShowMinBtn(bShowMinBtn);
        TitleBar()->ShowMaxBtn(bShowMaxBtn);
    }
    ShowTitleSeparator(bTitleSeparator);
    // The hint is added to the existing flags, so CommonWindow's frameless dialog flags remain.
    if (bStayOnTop)
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}
