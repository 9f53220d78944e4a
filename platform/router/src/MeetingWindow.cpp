#include "MeetingWindow.h"

#include "zv_router/StandIns.h"
#include "zv_router/main_pannel.h"
#include "zv_router/meeting.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvNumSeperateTextEdit.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace zv_router {
namespace meeting {

namespace {
QPointer<MeetingWindow>& Instance()
{
    static QPointer<MeetingWindow> s_window;
    return s_window;
}
QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}
} // namespace

void SetStandInMeetingState(int state)
{
    StandIns& standIns = StandIns::Instance();
    standIns.SetValue(QStringLiteral("meeting.GetMeetingState"), state == MeetingStateIdle ? QVariant() : QVariant(state));
    standIns.SetValue(QStringLiteral("meeting.IsInMeeting"),
                      state == MeetingStateInMeeting ? QVariant(true) : QVariant());
    ZV_LOG(8, "MeetingWindow", "Meeting state {}.", state);
    // Emitted on every call, even when the state has not changed.
    emit getNotifier()->SignalMeetingStateChanged();
}

// Qt::Window keeps it a separate top-level window even though the main window is its parent.
MeetingWindow::MeetingWindow(const QString& number, bool bShareScreen, QWidget* parent)
    : QWidget(parent, Qt::Window), m_strNumber(number), m_bShareScreen(bShareScreen)
{
    setObjectName(QStringLiteral("MeetingWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("MeetingTitle"));
    m_pNumber = new QLabel(this);
    m_pNumber->setObjectName(QStringLiteral("MeetingNumber"));
    m_pNumber->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pElapsed = new QLabel(this);
    m_pElapsed->setObjectName(QStringLiteral("MeetingElapsed"));
    m_pLeave = new QPushButton(this);
    m_pLeave->setObjectName(QStringLiteral("LeaveMeetingBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pLeave);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pNumber);
    layout->addWidget(m_pElapsed);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The timer is a child of the window and starts at construction, so the counted time begins
    // when the window opens.
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &MeetingWindow::Tick);
    connect(m_pLeave, &QPushButton::clicked, this, &MeetingWindow::Leave);
    m_pTimer->start();
    setMinimumSize(360, 200);
    Retranslate();
}

MeetingWindow* MeetingWindow::Open(const QString& number, bool bShareScreen)
{
    if (!Instance()) {
        // The state changes only when a window is created; raising an existing window leaves it
        // untouched.
        Instance() = new MeetingWindow(number, bShareScreen, main_pannel::GetMainWindowWidget());
        SetStandInMeetingState(MeetingStateInMeeting);
    } else {
        // The running window keeps its own number and share-screen flag; the new arguments are
        // dropped.
        ZV_LOG(4, "MeetingWindow", "A meeting is running already; {} is not joined.", number);
    }
    Instance()->show();
    Instance()->raise();
    Instance()->activateWindow();
    return Instance();
}

MeetingWindow* MeetingWindow::Current()
{
    return Instance().data();
}

void MeetingWindow::Leave()
{
    close();
}

void MeetingWindow::closeEvent(QCloseEvent* event)
{
    m_pTimer->stop();
    QWidget::closeEvent(event);
    // Deletion on close happens later, and the guarded pointer only empties then. Clearing it here
    // lets an Open() right after a close build a new window. The check skips a window that is no
    // longer the registered one.
    if (event->isAccepted() && Instance() == this) {
        Instance() = nullptr;
        SetStandInMeetingState(MeetingStateIdle);
    }
}

void MeetingWindow::Tick()
{
    // Counts ticks rather than reading a clock; for example, 3725 ticks display as 01:02:05.
    ++m_nSeconds;
    m_pElapsed->setText(QTime(0, 0).addSecs(m_nSeconds).toString(QStringLiteral("HH:mm:ss")));
}

// Also rewrites the elapsed label, so a language change keeps the current time visible.
void MeetingWindow::Retranslate()
{
    setWindowTitle(Tr(m_bShareScreen ? "zv_router.Sharing screen" : "zv_router.Meeting"));
    m_pTitle->setText(Tr(m_bShareScreen ? "zv_router.You are sharing your screen" : "zv_router.You are in the meeting"));
    // Only the displayed number is separated; m_strNumber keeps the digits exactly as given.
    m_pNumber->setText(Tr("zv_router.Meeting number %1").arg(zvNumSeperateTextEdit::Separate(m_strNumber)));
    m_pElapsed->setText(QTime(0, 0).addSecs(m_nSeconds).toString(QStringLiteral("HH:mm:ss")));
    m_pLeave->setText(Tr("zv_router.Leave"));
}

void MeetingWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

} // namespace meeting
} // namespace zv_router
