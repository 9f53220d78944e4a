#pragma once

#include "ui_base/dialog/CommonWindow.h"

// Shadowed dialog window with square corners: optional title bar (with a separating line when asked), a content
// box for the subclass, dragging to move.
class SharpShadowSimpleDialog : public CommonWindow
{
    Q_OBJECT
public:
    explicit SharpShadowSimpleDialog(QWidget* parent = nullptr, bool bTitleBar = true,
                                     const QString& name = QStringLiteral("SharpShadowSimpleDialog"),
                                     bool bShowCloseBtn = true, bool bShowMinBtn = false, bool bShowMaxBtn = false,
                                     bool bTitleSeparator = false, bool bDragMove = true);
};
