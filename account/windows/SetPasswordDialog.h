#pragma once

#include "ui_base/dialog/SharpShadowSimpleDialog.h"

class SetPasswordFrame;

// Stand-alone window around the set-password form, for a signed-in user. It closes itself on logout and
// once the new password is saved, and deletes itself when closed. A further step (the robot check) is shown
// on this window's own mask rather than over the host's windows.
class SetPasswordDialog : public SharpShadowSimpleDialog
{
    Q_OBJECT
public:
    static constexpr const char* kMaskPopId = "RecreateBreakoutRoomDialog";

    explicit SetPasswordDialog(QWidget* parent = nullptr);

    SetPasswordFrame* GetFrame() const { return m_pFrame; }
    // Shows the widget centred on this window's mask; the mask service deletes it when its pop ends.
    bool ShowWidgetInMask(QWidget* widget);

protected:
    bool event(QEvent* event) override;

private slots:
    void OnReturnLoginPage(bool bSaved);

private:
    SetPasswordFrame* m_pFrame = nullptr;
};
