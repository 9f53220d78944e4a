#pragma once

#include <QFrame>

class SetPasswordFrame;
class zvPushButton;

// The set-password form of a login that asks for a new password, framed as a page with a back button.
class SetPasswordPage : public QFrame
{
    Q_OBJECT
public:
    explicit SetPasswordPage(QWidget* parent = nullptr);

    // Back to the first step with empty fields and a ready code button; the number is read again.
    void ResetPage();
    SetPasswordFrame* Frame() const { return m_pSetPasswordFrame; }

signals:
    void ReturnLogin();

private:
    zvPushButton* m_pBackBtn = nullptr;
    SetPasswordFrame* m_pSetPasswordFrame = nullptr;
};
