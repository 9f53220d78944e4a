/*
 * Gives single sign-on a way back when the desktop can not return "corvane:" links. OpenUrl opens
 * the page and, for the sign-on tag only, shows a dialog with the page address to copy and a field
 * for the returned link. The field is checked on every edit, and Continue stays disabled until the
 * text parses as a corvane link. The accepted link is emitted and passed to SchemeLinks::Deliver,
 * and a guarded pointer tracks at most one such dialog.
 */
#include "SignOnReturnDialog.h"

#include "SchemeLinks.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvLineEdit.h"
#include "ui_base/widget/zvPushButton.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QPointer>
#include <QStyle>

namespace {

// Only URLs opened under this tag get the fallback; any other tag just returns what the desktop
// did.
const QString kSsoTag = QStringLiteral("AccountLoginHelper::SsoLogin");
// QPointer clears itself when the dialog deletes itself after closing, so a window that is already
// gone is never touched.
QPointer<SignOnReturnDialog> g_shown;

} // namespace

SignOnReturnDialog::SignOnReturnDialog(const QUrl& page, QWidget* parent)
    : QDialog(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("SignOnReturnDialog"));
    // Closing or accepting frees the dialog, so no caller has to own it.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(520);
    auto* layout = new zvVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    m_pTitle = new zvLabel(this, QStringLiteral("DialogTitle"));
    m_pTitle->setText(QStringLiteral("client.Continue signing in in your browser"));
    m_pIntro = new zvLabel(this, QStringLiteral("TipLbl"));
    m_pIntro->setWordWrap(true);
    m_pIntro->setText(QStringLiteral(
        "client.This desktop does not bring corvane links back to the client. Open the sign-on page below in a "
        "browser; when it shows the link back, paste it here."));
    layout->addWidget(m_pTitle);
    layout->AddVSpecing(QStringLiteral("pV12Space"));
    layout->addWidget(m_pIntro);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    auto* pageRow = new zvHBoxLayout;
    m_pPageEdit = new zvLineEdit(this);
    m_pPageEdit->setObjectName(QStringLiteral("SignOnPageEdit"));
    m_pPageEdit->setReadOnly(true);
    m_pPageEdit->setText(page.toString(QUrl::FullyEncoded));
    m_pCopyBtn = new zvPushButton(this, QStringLiteral("Light"));
    m_pCopyBtn->setText(QStringLiteral("client.Copy"));
    pageRow->addWidget(m_pPageEdit, 1);
    pageRow->AddHSpecing(QStringLiteral("pH8Space"));
    pageRow->addWidget(m_pCopyBtn);
    layout->addLayout(pageRow);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pReturnLabel = new zvLabel(this, QStringLiteral("FieldLabel"));
    m_pReturnLabel->setText(QStringLiteral("client.Link from the sign-on page"));
    m_pReturnEdit = new zvLineEdit(this);
    m_pReturnEdit->setObjectName(QStringLiteral("ReturnLinkEdit"));
    m_pReturnEdit->setPlaceholderText(QStringLiteral("client.Paste the corvane:// link here"));
    m_pReturnEdit->setMaxLength(4096);
    m_pReturnError = new zvLabel(this, QStringLiteral("FieldError"));
    m_pReturnError->setVisible(false);
    layout->addWidget(m_pReturnLabel);
    layout->AddVSpecing(QStringLiteral("pV6Space"));
    layout->addWidget(m_pReturnEdit);
    layout->AddVSpecing(QStringLiteral("pV4Space"));
    layout->addWidget(m_pReturnError);
    layout->AddVSpecing(QStringLiteral("pV20Space"));

    auto* buttons = new zvHBoxLayout;
    m_pCancelBtn = new zvPushButton(this, QStringLiteral("Light"));
    m_pCancelBtn->setText(QStringLiteral("ui_base.Cancel"));
    m_pContinueBtn = new zvPushButton(this, QStringLiteral("Dark"));
    m_pContinueBtn->setText(QStringLiteral("client.Continue"));
    // Stays disabled until OnLinkEdited finds a valid corvane link in the field.
    m_pContinueBtn->setEnabled(false);
    m_pContinueBtn->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_pCancelBtn);
    buttons->AddHSpecing(QStringLiteral("pH16Space"));
    buttons->addWidget(m_pContinueBtn);
    layout->addLayout(buttons);

    connect(m_pCopyBtn, &QPushButton::clicked, this,
            [this]() { QApplication::clipboard()->setText(m_page.toString(QUrl::FullyEncoded)); });
    connect(m_pReturnEdit, &QLineEdit::textChanged, this, &SignOnReturnDialog::OnLinkEdited);
    connect(m_pReturnEdit, &QLineEdit::returnPressed, this, &SignOnReturnDialog::Continue);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pContinueBtn, &QPushButton::clicked, this, &SignOnReturnDialog::Continue);
    Retranslate();
}

bool SignOnReturnDialog::OpenUrl(const QString& tag, const QUrl& url, QWidget* parent)
{
    const bool opened = QDesktopServices::openUrl(url);
    // The condition short-circuits, so the xdg-mime query runs only when the page opened. A failed
    // open, or an open with no handler, goes on to the dialog; an open with a handler returns true
    // with no window.
    if (tag != kSsoTag || (opened && SchemeLinks::HandlerRegistered()))
        return opened;
    ZV_LOG(8, "SignOnReturnDialog", "No corvane link handler on this desktop; offering the sign-on link to copy.");
    // An earlier fallback window is closed before a new one takes its place.
    if (g_shown)
        g_shown->close();
    auto* dialog = new SignOnReturnDialog(url, parent);
    // The pasted link goes straight to SchemeLinks::Deliver, whose scheme and plugin checks then
    // apply to it.
    connect(dialog, &SignOnReturnDialog::SignalReturnLink, dialog,
            [](const QUrl& link) { SchemeLinks::Deliver(link, QStringLiteral("the sign-on window")); });
    g_shown = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // The window is the way back: the page counts as offered.
    return true;
}

void SignOnReturnDialog::OnLinkEdited()
{
    const QUrl link(m_pReturnEdit->text().trimmed(), QUrl::StrictMode);
    const bool empty = m_pReturnEdit->text().trimmed().isEmpty();
    const bool ours = link.isValid() && link.scheme().compare(QLatin1String("corvane"), Qt::CaseInsensitive) == 0;
    m_pContinueBtn->setEnabled(ours);
    const bool error = !empty && !ours;
    m_pReturnEdit->setProperty("status", error ? QVariant(QStringLiteral("error")) : QVariant());
    // Unpolishing and polishing make the style sheet re-read the "status" property; without this
    // the error look would not change.
    m_pReturnEdit->style()->unpolish(m_pReturnEdit);
    m_pReturnEdit->style()->polish(m_pReturnEdit);
    if (error)
        m_pReturnError->setText(QStringLiteral("client.This is not a corvane link."));
    m_pReturnError->setVisible(error);
}

void SignOnReturnDialog::Continue()
{
    // Pressing Return in the field reaches here even while the button is disabled, so the check is
    // repeated.
    if (!m_pContinueBtn->isEnabled())
        return;
    emit SignalReturnLink(QUrl(m_pReturnEdit->text().trimmed(), QUrl::StrictMode));
    // accept() comes after the emit, so the link has been handed on before the dialog closes and
    // deletes itself.
    accept();
}

void SignOnReturnDialog::Retranslate()
{
    setWindowTitle(zvTranslateMgr::Tr(QStringLiteral("client.Single sign-on")));
}

void SignOnReturnDialog::changeEvent(QEvent* event)
{
    // Both the translation manager's own event and Qt's language change refresh the title.
    if (event->type() == zvTranslateMgr::GetLangChangdEvent() || event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}
