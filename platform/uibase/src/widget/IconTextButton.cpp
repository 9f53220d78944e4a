/*
 * A push button whose icon and text are two labels in a box layout, stacked or side by side and
 * centred between stretches, while the button paints only its frame, background and focus. Size
 * hints come from the layout plus the contents margins. A "hover" dynamic property follows hover
 * and enabled state, and changes to it or to other style-relevant properties repolish the button
 * and both labels, so style sheet selectors on them take effect.
 */
#include "ui_base/widget/IconTextButton.h"

#include "ui_base/widget/UICommon.h"
#include "ui_base/widget/zvLabel.h"

#include <QBoxLayout>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QIcon>
#include <QStyleOptionButton>
#include <QStylePainter>

IconTextButton::IconTextButton(QWidget* parent, Direction direction, const QString& name)
    : QPushButton(parent), m_direction(direction)
{
    if (!name.isEmpty())
        setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, true);
    m_pLayout = new QBoxLayout(direction == TopToBottom ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(direction == TopToBottom ? 4 : 6);
    m_pIconLbl = new QLabel(this);
    m_pIconLbl->setObjectName(QStringLiteral("IconLbl"));
    m_pIconLbl->setFixedSize(m_nIconSize, m_nIconSize);
    // Mouse events pass through both labels, so clicks and hover anywhere on the content count for
    // the button.
    m_pIconLbl->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_pTextLbl = new zvLabel(this, QStringLiteral("TextLbl"));
    m_pTextLbl->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_pTextLbl->setAlignment(Qt::AlignCenter);
    const Qt::Alignment along = direction == TopToBottom ? Qt::AlignHCenter : Qt::AlignVCenter;
    // Equal stretches on both sides keep icon and text centred when the button is larger than its
    // content.
    m_pLayout->addStretch(1);
    m_pLayout->addWidget(m_pIconLbl, 0, along);
    m_pLayout->addWidget(m_pTextLbl, 0, along);
    m_pLayout->addStretch(1);
}

void IconTextButton::setText(const QString& textOrKey)
{
    m_pTextLbl->setText(textOrKey);
    updateGeometry();
}

QString IconTextButton::text() const
{
    return m_pTextLbl->text();
}

void IconTextButton::SetAdaptiveTextWidth(bool bAdaptive)
{
    m_bAdaptive = bAdaptive;
    // Fixed holds the button at its size hint so the text is never cut; Minimum lets it grow but
    // not shrink below minimumSizeHint.
    setSizePolicy(bAdaptive ? QSizePolicy::Fixed : QSizePolicy::Minimum, QSizePolicy::Fixed);
    updateGeometry();
}

void IconTextButton::SetIconSize(int px)
{
    // Negative sizes become 0, which also hides the icon label so the layout leaves no spacing for
    // it.
    m_nIconSize = qMax(0, px);
    m_pIconLbl->setFixedSize(m_nIconSize, m_nIconSize);
    m_pIconLbl->setVisible(m_nIconSize > 0);
    updateGeometry();
}

QSize IconTextButton::sizeHint() const
{
    // The content decides: padding and borders of the style sheet come on top through the contents margins.
    QSize content = m_pLayout->sizeHint();
    const QMargins margins = contentsMargins();
    return content + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize IconTextButton::minimumSizeHint() const
{
    // Adaptive buttons refuse to shrink below their full content size.
    if (m_bAdaptive)
        return sizeHint();
    const QMargins margins = contentsMargins();
    return m_pLayout->minimumSize() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void IconTextButton::RefreshStyle()
{
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_pIconLbl), static_cast<QWidget*>(m_pTextLbl)})
        UICommon_Repolish(w);
    updateGeometry();
}

void IconTextButton::SetHover(bool bHover)
{
    // Repolishing is skipped when nothing changes; event() also ignores the property change this
    // posts for "hover".
    if (property("hover").toBool() == bHover)
        return;
    setProperty("hover", bHover);
    RefreshStyle();
}

bool IconTextButton::event(QEvent* event)
{
    // The base handles the event first; style updates follow.
    const bool handled = QPushButton::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
        SetHover(true);
        break;
    case QEvent::HoverLeave:
        SetHover(false);
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            setProperty("hover", false);
        RefreshStyle();
        break;
    case QEvent::DynamicPropertyChange: {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        // Bookkeeping no style sheet matches on: the style sheet's own geometry ("_q_") and the library's marks
        // ("zv", such as the accessible-name flag set after the first show). Repolishing for those only repeats
        // the polish.
        if (name != "hover" && !name.startsWith("_q_") && !name.startsWith("zv"))
            RefreshStyle();
        break;
    }
    case QEvent::LanguageChange:
        // Translated text can change the width, so the size hint is asked for again.
        updateGeometry();
        break;
    default:
        break;
    }
    return handled;
}

void IconTextButton::paintEvent(QPaintEvent*)
{
    // Frame, background and focus of a push button without its own text and icon: those are the labels.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
}
