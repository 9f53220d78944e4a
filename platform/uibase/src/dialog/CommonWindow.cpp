/*
 * Builds a frameless, translucent dialog: a shadow margin surrounds a box holding an optional
 * title bar, a separator line that starts hidden, and a content area that subclasses fill through
 * GetContentLayout. paintEvent draws a cached frame image from DialogFrame::Render. It renders
 * again only when the size, pixel ratio or shadow colour changes, or when a setter has cleared the
 * cache. Return and Enter go to a primary button. Escape goes to an escape button, or else to
 * reject() if the escape mode allows it. When drag-move is on, left-button drags on the window
 * move it.
 */
#include "ui_base/dialog/CommonWindow.h"

#include "ui_base/dialog/DialogFrame.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/HighDpiMgr.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

CommonWindow::CommonWindow(QWidget* parent, const QString& name, int cornerRadius, int shadowWidth, bool bTitleBar)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_nRadius(qMax(0, cornerRadius)), m_nShadow(qMax(0, shadowWidth))
{
    setObjectName(name.isEmpty() ? QStringLiteral("CommonWindow") : name);
    setAttribute(Qt::WA_TranslucentBackground, true);
    HighDpiMgr::Register(this, "CommonWindow");

    auto* outer = new QVBoxLayout(this);
    // Margins equal to the shadow width leave the room outside the box where paintEvent draws the
    // shadow; a negative argument was already clamped to 0.
    outer->setContentsMargins(m_nShadow, m_nShadow, m_nShadow, m_nShadow);
    outer->setSpacing(0);
    m_pBox = new QFrame(this);
    m_pBox->setObjectName(QStringLiteral("DialogBox"));
    // A radius of 0 marks the box as sharp; any larger radius marks it as round.
    m_pBox->setProperty("corner", m_nRadius > 0 ? QStringLiteral("round") : QStringLiteral("sharp"));
    outer->addWidget(m_pBox);

    auto* boxLayout = new QVBoxLayout(m_pBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    if (bTitleBar) {
        m_pTitleBar = new BaseTitleBar(m_pBox, QStringLiteral("DialogTitleBar"));
        m_pTitleBar->SetTargetWindow(this);
        m_pTitleBar->SetDoubleClickMaximize(false);
        boxLayout->addWidget(m_pTitleBar);
        // A click on the title bar's close button is passed on as this window's
        // SignalCloseBtnClicked.
        connect(m_pTitleBar, &BaseTitleBar::SignalCloseClicked, this, &CommonWindow::SignalCloseBtnClicked);
        m_pTitleLine = new QFrame(m_pBox);
        m_pTitleLine->setObjectName(QStringLiteral("TitleSeparator"));
        m_pTitleLine->setFrameShape(QFrame::HLine);
        m_pTitleLine->setFixedHeight(1);
        m_pTitleLine->hide();
        boxLayout->addWidget(m_pTitleLine);
    }
    m_pContent = new QWidget(m_pBox);
    m_pContent->setObjectName(QStringLiteral("ContentBox"));
    m_pContentLayout = new zvVBoxLayout(m_pContent);
    // Stretch 1 gives the content area all the height that the title bar and separator leave.
    boxLayout->addWidget(m_pContent, 1);
}

void CommonWindow::SetTitle(const QString& textOrKey, const QStringList& args)
{
    if (m_pTitleBar)
        m_pTitleBar->SetTitle(textOrKey, args);
    // The title bar keeps the key and args, while the native window title gets the text resolved
    // now.
    setWindowTitle(TranslatableText(textOrKey, args).Text());
}

QString CommonWindow::Title() const
{
    return m_pTitleBar ? m_pTitleBar->Title() : windowTitle();
}

void CommonWindow::ShowTitleSeparator(bool bShow)
{
    if (m_pTitleLine)
        m_pTitleLine->setVisible(bShow);
}

void CommonWindow::SetPrimaryButton(QAbstractButton* button)
{
    m_pPrimary = button;
}

QAbstractButton* CommonWindow::PrimaryButton() const
{
    if (m_pPrimary)
        return m_pPrimary;
    // With no explicit primary button, this takes the first button named "Dark" in the search
    // results that is visible within this window and enabled.
    const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>(QStringLiteral("Dark"));
    for (QAbstractButton* button : buttons) {
        if (button->isVisibleTo(const_cast<CommonWindow*>(this)) && button->isEnabled())
            return button;
    }
    return nullptr;
}

void CommonWindow::SetBoxColor(const QColor& color)
{
    m_boxColor = color;
    // An empty pixmap fails paintEvent's size check and forces a new render; the box colour and
    // radius are not part of that check, so clearing the cache is what brings them into effect.
    m_frame = QPixmap();
    update();
}

void CommonWindow::SetCornerRadius(int radius)
{
    m_nRadius = qMax(0, radius);
    m_frame = QPixmap();
    update();
}

void CommonWindow::SetEscapeButton(QAbstractButton* button)
{
    m_pEscapeButton = button;
}

void CommonWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QAbstractButton* primary = PrimaryButton()) {
            if (primary->isEnabled() && primary->isVisibleTo(this))
                primary->click();
        }
        // The key is accepted even when no button acted, so it never reaches QDialog's own Return
        // handling and its default buttons.
        event->accept();
        return;
    case Qt::Key_Escape:
        if (m_pEscapeButton && m_pEscapeButton->isVisibleTo(this) && m_pEscapeButton->isEnabled())
            m_pEscapeButton->click();
        else if (EscapeCloses())
            reject();
        // Accepting here keeps Escape away from QDialog::keyPressEvent, which would call reject()
        // whatever the escape mode says.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CommonWindow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    // The frame is made once per size, pixel ratio and colour: every update of a child (a hover, a caret)
    // repaints the window beneath it.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    const QColor shadow = ColorScheme::Color("shadow");
    // The shadow colour is read from the colour scheme on every paint, so a scheme change appears
    // at the next repaint.
    if (m_frame.size() != pixels || !qFuzzyCompare(m_frame.devicePixelRatioF(), dpr) || m_frameShadow != shadow) {
        m_frame = QPixmap::fromImage(DialogFrame::Render(size(), dpr, {m_nRadius, m_nShadow, shadow, m_boxColor}));
        m_frame.setDevicePixelRatio(dpr);
        m_frameShadow = shadow;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_frame);
}

void CommonWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        if (m_pTitleBar)
            setWindowTitle(m_pTitleBar->Title());
        RetranslateUi();
    }
}

void CommonWindow::showEvent(QShowEvent* event)
{
    // Return belongs to the primary button, not to whichever push button has the focus.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QDialog::showEvent(event);
}

void CommonWindow::mousePressEvent(QMouseEvent* event)
{
    if (m_bDragMove && isWindow() && event->button() == Qt::LeftButton) {
        // A drag starts only on a left press, while drag-move is on and this is a top-level
        // window.
        m_drag.Press(this, event->globalPos());
    }
    QDialog::mousePressEvent(event);
}

void CommonWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag.IsActive() && (event->buttons() & Qt::LeftButton) && isWindow())
        m_drag.Move(event->globalPos());
    QDialog::mouseMoveEvent(event);
}

void CommonWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button release ends a drag.
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}

bool CommonWindow::EscapeCloses() const
{
    switch (m_escapeMode) {
    case EscapeMode::Always:
        return true;
    case EscapeMode::Never:
        return false;
    case EscapeMode::Auto:
        break;
    }
    // In Auto mode, Escape closes only when the title bar exists and is not hidden, and neither
    // its control-button box nor its close button is hidden.
    if (!m_pTitleBar || m_pTitleBar->isHidden())
        return false;
    return !m_pTitleBar->BtnCtrlBox()->isHidden() && !m_pTitleBar->CloseButton()->isHidden();
}
