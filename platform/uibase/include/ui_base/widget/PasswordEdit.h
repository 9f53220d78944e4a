#pragma once

#include "ui_base/widget/LineEdit.h"

class zvPushButton;

// Password field: password echo and an eye button that shows or hides the typed text. A password filled
// in from a saved account (SetStoredPassword) is never revealed: the eye is hidden, and the first edit
// replaces the whole stored text.
class PasswordEdit : public LineEdit
{
    Q_OBJECT
public:
    explicit PasswordEdit(QWidget* parent = nullptr, const QString& name = QString());

    // Fills the field with a remembered password (IsPasswordSetted() then answers true).
    void SetStoredPassword(const QString& password);
    // Whether the field still holds the remembered password unchanged.
    bool IsPasswordSetted() const { return m_bPasswordSetted; }
    QString GetPassword() const { return text(); }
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
