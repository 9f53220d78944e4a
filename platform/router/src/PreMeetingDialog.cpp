#include "PreMeetingDialog.h"

#include "MeetingWindow.h"

#include "zv_router/main_pannel.h"
#include "zv_router/meeting.h"

#include "ui_base/translate/zvTranslateMgr.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zv_router {
namespace meeting {

namespace {
QPointer<PreMeetingDialog>& Instance()
{
    static QPointer<PreMeetingDialog> s_dialog;
    return s_dialog;
}
QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}
} // namespace

// Only PreMeetingPageShareScreen changes the layout and strings; every other page value shows the
// join form.
PreMeetingDialog::PreMeetingDialog(int page, QWidget* parent) : QDialog(parent), m_nPage(page)
{
    setObjectName(QStringLiteral("PreMeetingDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("PreMeetingTitle"));
    auto* form = new QFormLayout;
    form->setSpacing(10);
    m_pNumberLabel = new QLabel(this);
    m_pNumberLabel->setObjectName(QStringLiteral("MeetingNumberLabel"));
    m_pNumber = new QLineEdit(this);
    m_pNumber->setObjectName(QStringLiteral("MeetingNumberEdit"));
    // Up to 20 characters of digits and spaces; the spaces are typing aids that Number() strips.
    m_pNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,20}")), this));
    // A label widget given to the form names nothing by itself: the buddy is what names the field.
    m_pNumberLabel->setBuddy(m_pNumber);
    form->addRow(m_pNumberLabel, m_pNumber);
    m_pPasswordLabel = new QLabel(this);
    m_pPasswordLabel->setObjectName(QStringLiteral("MeetingPasswordLabel"));
    m_pPassword = new QLineEdit(this);
    m_pPassword->setObjectName(QStringLiteral("MeetingPasswordEdit"));
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPasswordLabel->setBuddy(m_pPassword);
    // On the share page the password row is never added to the form, so no empty row is left
    // behind.
    if (page == PreMeetingPageShareScreen) {
        m_pPasswordLabel->hide();
        m_pPassword->hide();
    } else {
        form->addRow(m_pPasswordLabel, m_pPassword);
    }
    m_pStart = new QPushButton(this);
    m_pStart->setObjectName(QStringLiteral("Dark"));
    // Being the default button, Start is triggered by Enter in either field.
    m_pStart->setDefault(true);
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("Light"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pStart);
    layout->addWidget(m_pTitle);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(m_pStart, &QPushButton::clicked, this, &PreMeetingDialog::Start);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Follows Number(), so a field holding only spaces keeps the button disabled.
    connect(m_pNumber, &QLineEdit::textChanged, this,
            [this]() { m_pStart->setEnabled(!Number().isEmpty()); });
    m_pStart->setEnabled(false);
    setMinimumWidth(400);
    Retranslate();
}

PreMeetingDialog* PreMeetingDialog::Open(int page)
{
    // Rejecting runs done(), which clears Instance() and resets the state, so the next check
    // builds the dialog for the new page. The same page is only raised, and its fields are kept.
    if (Instance() && Instance()->m_nPage != page)
        Instance()->reject();
    if (!Instance())
        Instance() = new PreMeetingDialog(page, main_pannel::GetMainWindowWidget());
    Instance()->show();
    Instance()->raise();
    Instance()->activateWindow();
    return Instance();
}

PreMeetingDialog* PreMeetingDialog::Current()
{
    return Instance().data();
}

void PreMeetingDialog::Fill(const QString& number, const QString& password)
{
    // An empty password leaves whatever the user already typed in place.
    m_pNumber->setText(number.trimmed());
    if (!password.isEmpty())
        m_pPassword->setText(password);
}

QString PreMeetingDialog::Number() const
{
    // For example, "123 456 789" becomes "123456789".
    return m_pNumber->text().remove(QLatin1Char(' '));
}

void PreMeetingDialog::Start()
{
    if (Number().isEmpty())
        return;
    // MeetingWindow::Open() sets the in-meeting state before accept(), and done() leaves an
    // accepted result's state alone.
    MeetingWindow::Open(Number(), m_nPage == PreMeetingPageShareScreen);
    m_pPassword->clear();
    accept();
}

// Every close path arrives here: Start's accept, Cancel, Escape, and the reject from Open().
void PreMeetingDialog::done(int result)
{
    m_pPassword->clear();
    QDialog::done(result);
    // A dialog that is no longer current must not clear the pointer to a newer one.
    if (Instance() == this)
        Instance() = nullptr;
    // Without a meeting the pre-meeting state is over; the meeting window announces its own state.
    if (result != QDialog::Accepted)
        SetStandInMeetingState(MeetingStateIdle);
}

// The share flag picks the title, prompt, and button text; the field labels are the same for both
// pages.
void PreMeetingDialog::Retranslate()
{
    const bool share = m_nPage == PreMeetingPageShareScreen;
    setWindowTitle(Tr(share ? "zv_router.Share Screen" : "common.Join Meeting"));
    m_pTitle->setText(Tr(share ? "zv_router.Enter the meeting number to share your screen in"
                               : "zv_router.Enter the meeting number"));
    m_pNumberLabel->setText(Tr("zv_router.Meeting number"));
    m_pPasswordLabel->setText(Tr("zv_router.Password (optional)"));
    m_pNumber->setPlaceholderText(Tr("zv_router.Meeting number"));
    m_pStart->setText(Tr(share ? "zv_router.Share" : "zv_router.Join"));
    m_pCancel->setText(Tr("common.Cancel"));
}

void PreMeetingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

} // namespace meeting
} // namespace zv_router
