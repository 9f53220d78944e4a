#pragma once

#include "ui_base/widget/LineEdit.h"

class zvPushButton;

// Password field: password echo and an eye button that shows or hides the typed text. A remembered sign-in
// (SetRememberedSignIn) shows as a fixed-length mask that stands for a saved token, never for a password:
// it cannot be revealed or copied, GetPassword() answers empty for it, and any edit clears it.
class PasswordEdit : public LineEdit
{
    Q_OBJECT
public:
    explicit PasswordEdit(QWidget* parent = nullptr, const QString& name = QString());

    static const int kMaskLength = 8;

    // Shows the mask of a remembered sign-in (IsPasswordSetted() then answers true).
    void SetRememberedSignIn();
    // Whether the field still shows the remembered sign-in unchanged.
    bool IsPasswordSetted() const { return m_bPasswordSetted; }
    // The typed password; empty while the field shows a remembered sign-in.
    QString GetPassword() const { return m_bPasswordSetted ? QString() : text(); }
    void ClearPassword();
    bool IsPasswordVisible() const;
    zvPushButton* VisibleButton() const { return m_pEyeBtn; }

signals:
    // The eye button was toggled: true when the text is now shown.
    void OnPasswordVisiableBtnClicked(bool bVisible);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    void ForgetStoredPassword();
    void SetRevealed(bool bVisible);

    zvPushButton* m_pEyeBtn = nullptr;
    bool m_bPasswordSetted = false;
    bool m_bFilling = false;
};
