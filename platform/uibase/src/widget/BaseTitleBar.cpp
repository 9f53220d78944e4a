/*
 * Builds a custom window title bar with a title label, a stretching content slot, window buttons
 * and an optional right spacer. It acts on the top-level window of the target given to
 * SetTargetWindow, and watches that target's WindowStateChange to keep the maximise button's state
 * and tip current. Dragging the bar moves the window through m_drag unless it is maximised.
 * Double-click toggles maximise when allowed. A title given as a key is translated again on
 * LanguageChange. Without a target, the minimise, maximise and drag actions do nothing, and close
 * only emits its signal.
 */
#include "ui_base/widget/BaseTitleBar.h"

#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/UICommon.h"
#include "ui_base/widget/zvPushButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

BaseTitleBar::BaseTitleBar(QWidget* parent, const QString& name) : QFrame(parent)
{
    setObjectName(name.isEmpty() ? QStringLiteral("BaseTitleBar") : name);
    // Lets a style sheet paint the bar's background.
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(this);
    // Left margin only: the buttons reach the right edge unless the right spacer is shown.
    layout->setContentsMargins(16, 0, 0, 0);
    layout->setSpacing(0);

    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleBarText"));
    layout->addWidget(m_pTitleLbl);
    m_pContentLayout = new QHBoxLayout();
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(0);
    // Stretch 1 gives the content slot the width left over.
    layout->addLayout(m_pContentLayout, 1);

    m_pCtrlBox = new QFrame(this);
    m_pCtrlBox->setObjectName(QStringLiteral("BtnCtrlBox"));
    auto* ctrlLayout = new QHBoxLayout(m_pCtrlBox);
    ctrlLayout->setContentsMargins(0, 0, 0, 0);
    ctrlLayout->setSpacing(0);
    m_pMinBtn = new zvPushButton(m_pCtrlBox, QStringLiteral("MinBtn"));
    m_pMaxBtn = new zvPushButton(m_pCtrlBox, QStringLiteral("MaxBtn"));
    m_pCloseBtn = new zvPushButton(m_pCtrlBox, QStringLiteral("CloseBtn"));
    m_pMinBtn->setToolTip(ZV_TRKEY("ui_base", "Minimize"));
    m_pMaxBtn->setToolTip(ZV_TRKEY("ui_base", "Maximize"));
    m_pCloseBtn->setToolTip(ZV_TRKEY("ui_base", "Close"));
    // Window buttons stay out of the Tab chain: Escape closes a dialog, the window manager's keys do the rest.
    for (zvPushButton* button : {m_pMinBtn, m_pMaxBtn, m_pCloseBtn}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("zvNoTabStop", true);
        ctrlLayout->addWidget(button);
    }
    // The buttons keep to the right edge: room left over goes to the title, not between the buttons.
    m_pCtrlBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(m_pCtrlBox, 0, Qt::AlignTop);
    // An 8 px spacer after the buttons; it stays hidden until ShowRightMargin(true).
    m_pRightMargin = new QWidget(this);
    m_pRightMargin->setObjectName(QStringLiteral("TitleBarRightMargin"));
    m_pRightMargin->setFixedWidth(8);
    m_pRightMargin->hide();
    layout->addWidget(m_pRightMargin);

    // Dialogs are the common owners: no minimise or maximise unless asked.
    m_pMinBtn->hide();
    m_pMaxBtn->hide();

    connect(m_pMinBtn, &QPushButton::clicked, this, [this]() {
        emit SignalMinClicked();
        if (QWidget* window = TopLevel())
            window->showMinimized();
    });
    connect(m_pMaxBtn, &QPushButton::clicked, this, [this]() {
        emit SignalMaxClicked();
        ToggleMaximized();
    });
    connect(m_pCloseBtn, &QPushButton::clicked, this, [this]() {
        // A slot on SignalCloseClicked may delete the bar. The guard stops it touching members
        // afterwards, and the target is closed only when m_bCloseTarget is set.
        QPointer<BaseTitleBar> self(this);
        emit SignalCloseClicked();
        if (self && m_bCloseTarget && m_pTarget)
            m_pTarget->close();
    });
}

void BaseTitleBar::SetTargetWindow(QWidget* window)
{
    // The filter moves from the old target to the new one, so only one window is watched.
    if (m_pTarget)
        m_pTarget->removeEventFilter(this);
    m_pTarget = window;
    if (m_pTarget)
        m_pTarget->installEventFilter(this);
    // Brings the maximise button in line with the new target at once.
    RefreshMaxState();
}

void BaseTitleBar::SetTitle(const QString& textOrKey, const QStringList& args)
{
    // m_title keeps the key and arguments, so changeEvent can rebuild the text.
    m_title.Set(textOrKey, args);
    m_pTitleLbl->setText(m_title.Text());
}

QString BaseTitleBar::Title() const
{
    return m_pTitleLbl->text();
}

void BaseTitleBar::ShowBtnCtrlBox(bool bShow)
{
    m_pCtrlBox->setVisible(bShow);
}

void BaseTitleBar::ShowMinBtn(bool bShow)
{
    m_pMinBtn->setVisible(bShow);
}

void BaseTitleBar::ShowMaxBtn(bool bShow)
{
    m_pMaxBtn->setVisible(bShow);
}

void BaseTitleBar::ShowCloseBtn(bool bShow)
{
    m_pCloseBtn->setVisible(bShow);
}

void BaseTitleBar::ShowRightMargin(bool bShow)
{
    m_pRightMargin->setVisible(bShow);
}

void BaseTitleBar::mousePressEvent(QMouseEvent* event)
{
    QWidget* window = TopLevel();
    // A maximised window is not dragged: the press goes on to QFrame.
    if (event->button() == Qt::LeftButton && window && !window->isMaximized()) {
        m_drag.Press(window, event->globalPos());
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void BaseTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only while the left button is held and a target is set.
    if (m_drag.IsActive() && (event->buttons() & Qt::LeftButton) && m_pTarget) {
        m_drag.Move(event->globalPos());
        event->accept();
        return;
    }
    QFrame::mouseMoveEvent(event);
}

void BaseTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release ends the drag.
    m_drag.Release();
    QFrame::mouseReleaseEvent(event);
}

void BaseTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Hiding the maximise button also turns off double-click maximising.
    if (event->button() == Qt::LeftButton && m_bDoubleClickMax && !m_pMaxBtn->isHidden())
        ToggleMaximized();
    QFrame::mouseDoubleClickEvent(event);
}

bool BaseTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTarget && event->type() == QEvent::WindowStateChange)
        RefreshMaxState();
    // Target events are only observed, never consumed.
    return QFrame::eventFilter(watched, event);
}

void BaseTitleBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_title.IsKey())
        m_pTitleLbl->setText(m_title.Text());
    QFrame::changeEvent(event);
}

QWidget* BaseTitleBar::TopLevel() const
{
    // The target may be a child widget; the actions apply to its top-level window.
    return m_pTarget ? m_pTarget->window() : nullptr;
}

void BaseTitleBar::ToggleMaximized()
{
    QWidget* window = TopLevel();
    if (!window)
        return;
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void BaseTitleBar::RefreshMaxState()
{
    const bool maximized = TopLevel() && TopLevel()->isMaximized();
    // The "maximized" property lets the style sheet switch the icon; the repolish below makes the
    // change take effect.
    m_pMaxBtn->setProperty("maximized", maximized);
    m_pMaxBtn->setToolTip(maximized ? ZV_TRKEY("ui_base", "Restore") : ZV_TRKEY("ui_base", "Maximize"));
    UICommon_Repolish(m_pMaxBtn);
}
