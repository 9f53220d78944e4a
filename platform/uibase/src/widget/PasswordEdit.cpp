#include "ui_base/widget/PasswordEdit.h"

#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvPushButton.h"

#include <QKeyEvent>
#include <QStyle>

PasswordEdit::PasswordEdit(QWidget* parent, const QString& name) : LineEdit(parent, name)
{
    setEchoMode(QLineEdit::Password);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                        | Qt::ImhNoAutoUppercase);
    m_pEyeBtn = new zvPushButton(this, QStringLiteral("PasswordVisiableBtn"));
    m_pEyeBtn->setCheckable(true);
    // Reachable with Tab; a click leaves the focus (and the caret) in the edit.
    m_pEyeBtn->setFocusPolicy(Qt::TabFocus);
    m_pEyeBtn->setToolTip(ZV_TRKEY("ui_base", "Show password"));
    AddWidget(m_pEyeBtn);
    connect(m_pEyeBtn, &QPushButton::toggled, this, [this](bool checked) {
        SetRevealed(checked);
        emit OnPasswordVisiableBtnClicked(checked);
    });
    connect(this, &QLineEdit::textChanged, this, &PasswordEdit::OnTextChanged);
}

void PasswordEdit::SetStoredPassword(const QString& password)
{
    m_bFilling = true;
    m_pEyeBtn->setChecked(false);
    setText(password);
    m_bFilling = false;
    m_bPasswordSetted = !password.isEmpty();
    m_pEyeBtn->setVisible(!m_bPasswordSetted);
}

void PasswordEdit::ClearPassword()
{
    clear();
}

bool PasswordEdit::IsPasswordVisible() const
{
    return echoMode() == QLineEdit::Normal;
}

void PasswordEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_bPasswordSetted) {
        const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint();
        if (erase || typing || event->matches(QKeySequence::Paste)) {
            // A remembered password cannot be edited piecewise: the user starts a new one.
            ForgetStoredPassword();
            if (erase) {
                event->accept();
                return;
            }
        }
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    LineEdit::keyPressEvent(event);
}

void PasswordEdit::dropEvent(QDropEvent* event)
{
    if (m_bPasswordSetted)
        ForgetStoredPassword();
    LineEdit::dropEvent(event);
}

void PasswordEdit::OnTextChanged(const QString& text)
{
    if (m_bFilling)
        return;
    if (m_bPasswordSetted || text.isEmpty()) {
        m_bPasswordSetted = false;
        m_pEyeBtn->setVisible(true);
    }
}

void PasswordEdit::ForgetStoredPassword()
{
    m_bPasswordSetted = false;
    clear();
    m_pEyeBtn->setVisible(true);
}

void PasswordEdit::SetRevealed(bool bVisible)
{
    if (bVisible && m_bPasswordSetted) {
        m_pEyeBtn->setChecked(false);
        return;
    }
    setEchoMode(bVisible ? QLineEdit::Normal : QLineEdit::Password);
    m_pEyeBtn->setToolTip(bVisible ? ZV_TRKEY("ui_base", "Hide password") : ZV_TRKEY("ui_base", "Show password"));
    m_pEyeBtn->setProperty("status", bVisible ? QStringLiteral("visible") : QString());
    m_pEyeBtn->style()->unpolish(m_pEyeBtn);
    m_pEyeBtn->style()->polish(m_pEyeBtn);
}
