#pragma once

#include "ui_base/dialog/CommonWindow.h"

// Rounded dialog with a title bar (title, close button "CloseBtn") and a content box for the subclass's
// widgets. Subclasses put their secondary button ("Light") and primary button ("Dark") in the content box.
class MessageDialog : public CommonWindow
{
    Q_OBJECT
public:
    explicit MessageDialog(const QString& name = QString(), QWidget* parent = nullptr, bool bShowMinBtn = false,
                           bool bShowMaxBtn = false, bool bTitleSeparator = false, bool bStayOnTop = false,
                           bool bTitleBar = true);
};
