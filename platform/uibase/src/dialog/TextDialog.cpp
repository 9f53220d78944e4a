/*
 * A message box with wrapping text and right-aligned Cancel and OK buttons that reports the user's
 * choice as Confirm or Cancel, at most once per answer. m_bAnswered blocks a second answer and is
 * reset in showEvent. Answer handles the buttons and reject handles the title bar close and
 * Escape. Both use a QPointer guard because a slot may delete the dialog. Unless closing on
 * buttons is enabled, the dialog stays open after a button click and can answer again.
 */
#include "ui_base/dialog/TextDialog.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/HighDpiMgr.h"

#include <QKeyEvent>

TextDialog::TextDialog(QWidget* parent, Qt::WindowModality modality, const QString& name, bool bShowConfirm,
                       bool bShowCancel, const QVariant& userData, bool bCloseOnButton, bool bRichText,
                       bool bStayOnTop, bool bSelectableText)
    : MessageDialog(name.isEmpty() ? QStringLiteral("TextDialog") : name, parent, false, false, false, bStayOnTop)
    , m_userData(userData)
    , m_bCloseOnButton(bCloseOnButton)
{
    HighDpiMgr::Register(this, "TextDialog");
    setWindowModality(modality);
    // The text area is 360 to 480 px wide, plus the shadow margin on both sides.
    setMinimumWidth(360 + 2 * ShadowWidth());
    setMaximumWidth(480 + 2 * ShadowWidth());

    zvVBoxLayout* content = GetContentLayout();
    content->AddVSpecing(QStringLiteral("pV8Space"));
    auto* textRow = new zvHBoxLayout();
    textRow->AddHSpecing(QStringLiteral("pH24Space"));
    m_pTextLbl = new zvLabel(GetContentBox(), QStringLiteral("ContentText"));
    m_pTextLbl->setWordWrap(true);
    m_pTextLbl->setTextFormat(bRichText ? Qt::RichText : Qt::PlainText);
    if (bSelectableText)
        m_pTextLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textRow->addWidget(m_pTextLbl, 1);
    textRow->AddHSpecing(QStringLiteral("pH24Space"));
    content->addLayout(textRow);
    content->AddVSpecing(QStringLiteral("pV24Space"));

    auto* buttonRow = new zvHBoxLayout();
    buttonRow->addStretch(1);
    m_pCancelBtn = new zvPushButton(GetContentBox(), QStringLiteral("Light"));
    m_pCancelBtn->setText(ZV_TRKEY("ui_base", "Cancel"));
    buttonRow->addWidget(m_pCancelBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH16Space"));
    m_pConfirmBtn = new zvPushButton(GetContentBox(), QStringLiteral("Dark"));
    m_pConfirmBtn->setText(ZV_TRKEY("ui_base", "OK"));
    buttonRow->addWidget(m_pConfirmBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH24Space"));
    content->addLayout(buttonRow);
    content->AddVSpecing(QStringLiteral("pV20Space"));

    m_pConfirmBtn->setVisible(bShowConfirm);
    m_pCancelBtn->setVisible(bShowCancel);
    // CommonWindow's Enter handling clicks this button, but only while it is visible and enabled.
    SetPrimaryButton(m_pConfirmBtn);

    connect(m_pConfirmBtn, &QPushButton::clicked, this, [this]() { Answer(true); });
    connect(m_pCancelBtn, &QPushButton::clicked, this, [this]() { Answer(false); });
    if (TitleBar()) {
        // The close button answers like cancel; the dialog closes through reject().
        TitleBar()->SetCloseTargetOnClick(false);
        connect(TitleBar(), &BaseTitleBar::SignalCloseClicked, this, &TextDialog::reject);
    }
}

void TextDialog::SetCtrlBtnVisible(bool bVisible)
{
    if (TitleBar())
        TitleBar()->ShowBtnCtrlBox(bVisible);
}

void TextDialog::SetText(const QString& textOrKey, const QStringList& args)
{
    // m_text keeps the key and args so RetranslateUi can resolve them again; the label shows the
    // text that Set returns.
    m_pTextLbl->setText(m_text.Set(textOrKey, args));
}

QString TextDialog::Text() const
{
    return m_pTextLbl->text();
}

void TextDialog::SetConfirmText(const QString& textOrKey)
{
    // Button texts bypass m_text, so RetranslateUi does not refresh them.
    m_pConfirmBtn->setText(textOrKey);
}

void TextDialog::SetCancelText(const QString& textOrKey)
{
    m_pCancelBtn->setText(textOrKey);
}

void TextDialog::SetConfirmBtnVisible(bool bVisible)
{
    m_pConfirmBtn->setVisible(bVisible);
}

void TextDialog::SetCancelBtnVisible(bool bVisible)
{
    m_pCancelBtn->setVisible(bVisible);
}

void TextDialog::reject()
{
    // Title bar close and Escape without a usable Cancel button arrive here. Cancel is emitted
    // only if no answer was given yet, so a dialog already answered closes silently.
    if (!m_bAnswered) {
        m_bAnswered = true;
        QPointer<TextDialog> self(this);
        emit Cancel();
        // A slot deleted the dialog, so nothing more may touch it.
        if (!self)
            return;
    }
    MessageDialog::reject();
}

void TextDialog::showEvent(QShowEvent* event)
{
    // Each new showing may answer once again.
    m_bAnswered = false;
    MessageDialog::showEvent(event);
}

void TextDialog::RetranslateUi()
{
    // Literal text stays as set; only text given as a key is resolved again in the new language.
    if (m_text.IsKey())
        m_pTextLbl->setText(m_text.Text());
}

void TextDialog::Answer(bool bConfirm)
{
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    QPointer<TextDialog> self(this);
    if (bConfirm)
        emit Confirm();
    else
        emit Cancel();
    // A slot that deleted or hid the dialog has already ended it; m_bAnswered stays set until the
    // next showEvent.
    if (!self || !isVisible())
        return;
    if (!m_bCloseOnButton) {
        // Still open: the next click answers again.
        m_bAnswered = false;
        return;
    }
    // Calling MessageDialog::reject skips this class's reject, which would emit nothing anyway
    // because m_bAnswered is set.
    if (bConfirm)
        accept();
    else
        MessageDialog::reject();
}

void TextDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape with a visible, enabled Cancel button counts as Cancel through Answer and so follows
    // m_bCloseOnButton. Otherwise, CommonWindow may call reject(), which reaches
    // TextDialog::reject.
    if (event->key() == Qt::Key_Escape && m_pCancelBtn->isVisibleTo(this) && m_pCancelBtn->isEnabled()) {
        m_pCancelBtn->click();
        event->accept();
        return;
    }
    MessageDialog::keyPressEvent(event);
}
