#pragma once

#include "ui_base/dialog/CommonWindow.h"

// Shadowed dialog window with rounded corners: optional title bar (with a separating line when asked), a content
// box for the subclass, dragging to move.
class RoundShadowSimpleDialog : public CommonWindow
{
    Q_OBJECT
public:
    explicit RoundShadowSimpleDialog(QWidget* parent = nullptr, bool bTitleBar = true,
                                     const QString& name = QStringLiteral("RoundShadowSimpleDialog"),
                                     bool bShowCloseBtn = true, bool bShowMinBtn = false, bool bShowMaxBtn = false,
                                     bool bTitleSeparator = false, bool bDragMove = true);
};
