/*
 * Keeps a single feedback dialog, tracked by a guarded pointer that empties once the dialog is
 * destroyed. Open() creates the dialog or brings the existing one to the front. Send() trims the
 * typed text, caps it, and writes it atomically to a timestamped file in the logs folder under the
 * client's root path. The result label then shows either thanks or an error. Any edit re-evaluates
 * the Send button and clears that label. A language change re-reads every visible string.
 */
#include "FeedbackDialog.h"

#include "zv_router/main_pannel.h"

#include "host/HostHelpers.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace zv_router {
namespace feedback {

namespace {
constexpr int kMaxChars = 2000;
// Static QPointer, so Open() and Current() see null again after the dialog closes and deletes
// itself.
QPointer<FeedbackDialog>& Instance()
{
    static QPointer<FeedbackDialog> s_dialog;
    return s_dialog;
}
QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}
} // namespace

FeedbackDialog::FeedbackDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FeedbackDialog"));
    // Closing destroys the dialog, so each later Open() after a close builds a fresh, empty form.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    m_pHint = new QLabel(this);
    m_pHint->setWordWrap(true);
    m_pText = new QPlainTextEdit(this);
    m_pText->setObjectName(QStringLiteral("FeedbackText"));
    m_pResult = new QLabel(this);
    m_pResult->setObjectName(QStringLiteral("FeedbackResult"));
    m_pResult->setWordWrap(true);
    m_pSend = new QPushButton(this);
    m_pSend->setObjectName(QStringLiteral("Dark"));
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("Light"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pResult, 1);
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pSend);
    layout->addWidget(m_pHint);
    layout->addWidget(m_pText, 1);
    layout->addLayout(buttons);
    connect(m_pSend, &QPushButton::clicked, this, &FeedbackDialog::Send);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    // Send is enabled only while the text has something besides whitespace; any edit also removes
    // the previous thanks or error message.
    connect(m_pText, &QPlainTextEdit::textChanged, this, [this]() {
        m_pSend->setEnabled(!m_pText->toPlainText().trimmed().isEmpty());
        m_pResult->clear();
    });
    // textChanged does not fire for the initial empty editor, so the button's starting state is
    // set by hand.
    m_pSend->setEnabled(false);
    resize(460, 320);
    Retranslate();
}

FeedbackDialog* FeedbackDialog::Open()
{
    // The main window can still be null here, and the dialog is then a top-level window of its
    // own.
    if (!Instance())
        Instance() = new FeedbackDialog(main_pannel::GetMainWindowWidget());
    Instance()->show();
    Instance()->raise();
    Instance()->activateWindow();
    return Instance();
}

FeedbackDialog* FeedbackDialog::Current()
{
    return Instance().data();
}

void FeedbackDialog::SetText(const QString& text)
{
    m_pText->setPlainText(text);
}

void FeedbackDialog::Send()
{
    // Whitespace-only text becomes empty and nothing is saved. Longer text is cut, so 2500 typed
    // characters keep the first 2000.
    const QString text = m_pText->toPlainText().trimmed().left(kMaxChars);
    if (text.isEmpty())
        return;
    // The owner-only permissions are applied only when this call creates the logs folder; an
    // existing folder keeps its own.
    const QString dir = QDir(GetRootPath()).filePath(QStringLiteral("logs"));
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString path = QDir(dir).filePath(
        QStringLiteral("feedback-%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so any
    // failure below leaves no partial file.
    QSaveFile file(path);
    // Owner-only before a byte is written: feedback may name people and numbers.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(text.toUtf8()) < 0 || !file.commit()) {
        // On failure the text stays in the editor for another try, and SavedFile() keeps its
        // previous value.
        ZV_LOG(4, "FeedbackDialog", "Feedback could not be kept in {}.", path);
        m_pResult->setText(Tr("zv_router.Your feedback could not be saved, please try again"));
        return;
    }
    m_strSavedFile = path;
    ZV_LOG(8, "FeedbackDialog", "Feedback of {} characters kept in {}.", text.size(), path);
    // Signals are blocked so clearing the editor does not run the textChanged handler; the button
    // and message are set explicitly below.
    m_pText->blockSignals(true);
    m_pText->clear();
    m_pText->blockSignals(false);
    m_pSend->setEnabled(false);
    m_pResult->setText(Tr("zv_router.Thank you for your feedback"));
}

// Called from the constructor and on every language change; each string is looked up through
// zvTranslateMgr by its key.
void FeedbackDialog::Retranslate()
{
    setWindowTitle(Tr("common.Feedback"));
    m_pHint->setText(Tr("zv_router.Tell us what happened or what you would like"));
    m_pText->setPlaceholderText(Tr("zv_router.Describe the problem or idea"));
    m_pSend->setText(Tr("zv_router.Send"));
    m_pClose->setText(Tr("ui_base.Close"));
}

void FeedbackDialog::changeEvent(QEvent* event)
{
    // The base class still receives every event after the strings are refreshed.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

} // namespace feedback
} // namespace zv_router
