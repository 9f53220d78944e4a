/*
 * A LineEdit for passwords with an eye button that switches the echo mode, plus a remembered
 * sign-in mode that shows a row of bullets instead of a password. In that mode (m_bPasswordSetted)
 * the eye is hidden and cannot reveal, and editing by key, paste, drop or any other text change
 * clears the field and leaves the mode. m_bFilling marks text set by this class itself, so
 * OnTextChanged ignores it.
 */
#include "ui_base/widget/PasswordEdit.h"

#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/UICommon.h"
#include "ui_base/widget/zvPushButton.h"

#include <QKeyEvent>
#include <QSignalBlocker>

PasswordEdit::PasswordEdit(QWidget* parent, const QString& name) : LineEdit(parent, name)
{
    setEchoMode(QLineEdit::Password);
    // Asks input methods not to show, predict or capitalize what is typed.
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                        | Qt::ImhNoAutoUppercase);
    m_pEyeBtn = new zvPushButton(this, QStringLiteral("PasswordVisiableBtn"));
    m_pEyeBtn->setCheckable(true);
    // Reachable with Tab; a click leaves the focus (and the caret) in the edit.
    m_pEyeBtn->setFocusPolicy(Qt::TabFocus);
    m_pEyeBtn->setToolTip(ZV_TRKEY("ui_base", "Show password"));
    AddWidget(m_pEyeBtn);
    connect(m_pEyeBtn, &QPushButton::toggled, this, [this](bool checked) {
        // A check while the bullets are shown is undone with signals blocked, so this lambda is
        // not re-entered and nothing is emitted.
        if (checked && m_bPasswordSetted) {
            // A mask has nothing to reveal.
            QSignalBlocker block(m_pEyeBtn);
            m_pEyeBtn->setChecked(false);
            return;
        }
        SetRevealed(checked);
        emit OnPasswordVisiableBtnClicked(checked);
    });
    connect(this, &QLineEdit::textChanged, this, &PasswordEdit::OnTextChanged);
}

void PasswordEdit::SetRememberedSignIn()
{
    m_bFilling = true;
    m_pEyeBtn->setChecked(false);
    setEchoMode(QLineEdit::Password);
    // The edit holds kMaskLength bullet characters, not a password.
    setText(QString(kMaskLength, QChar(0x25CF)));
    m_bFilling = false;
    // Set after the text, while OnTextChanged still skips because of m_bFilling.
    m_bPasswordSetted = true;
    m_pEyeBtn->setVisible(false);
}

void PasswordEdit::ClearPassword()
{
    m_bPasswordSetted = false;
    m_bFilling = true;
    setText(QString());
    m_bFilling = false;
    m_pEyeBtn->setVisible(true);
}

bool PasswordEdit::IsPasswordVisible() const
{
    return echoMode() == QLineEdit::Normal;
}

void PasswordEdit::keyPressEvent(QKeyEvent* event)
{
    // Copy and cut keys are swallowed in every mode, so the field's text never reaches the
    // clipboard by keyboard.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    if (m_bPasswordSetted) {
        const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        // Printable text without Ctrl or Meta counts as typing: Shift+A types, Ctrl+A does not.
        const bool typing = !shortcut && !event->text().isEmpty() && event->text().at(0).isPrint();
        if (erase || typing || event->matches(QKeySequence::Paste)) {
            // A remembered sign-in cannot be edited piecewise: the user starts a new password.
            ForgetStoredPassword();
            // Erasing ends with the emptied field; typed or pasted text goes on to the base and
            // lands in it.
            if (erase) {
                event->accept();
                return;
            }
        }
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
    if (m_bPasswordSetted) {
        // Changed some other way than a key press (input method, program): what is left of the mask goes.
        ForgetStoredPassword();
        QString rest = text;
        // Keeps only what arrived on top of the bullets: bullets plus "x" become "x", and nothing
        // left leaves the field empty.
        rest.remove(QChar(0x25CF));
        if (!rest.isEmpty())
            setText(rest);
        return;
    }
    // A field emptied by the user shows the eye again.
    if (text.isEmpty())
        m_pEyeBtn->setVisible(true);
}

void PasswordEdit::ForgetStoredPassword()
{
    m_bPasswordSetted = false;
    // setText, unlike clear(), also drops the undo history, so the mask cannot be brought back.
    m_bFilling = true;
    setText(QString());
    m_bFilling = false;
    m_pEyeBtn->setVisible(true);
}

void PasswordEdit::SetRevealed(bool bVisible)
{
    // Direct callers get the same refusal as the toggle: no reveal while the bullets are shown.
    if (bVisible && m_bPasswordSetted) {
        m_pEyeBtn->setChecked(false);
        return;
    }
    setEchoMode(bVisible ? QLineEdit::Normal : QLineEdit::Password);
    m_pEyeBtn->setToolTip(bVisible ? ZV_TRKEY("ui_base", "Hide password") : ZV_TRKEY("ui_base", "Show password"));
    m_pEyeBtn->setProperty("status", bVisible ? QStringLiteral("visible") : QString());
    UICommon_Repolish(m_pEyeBtn);
}
