#include "ui_base/widget/LineEdit.h"

#include <QEvent>
#include <QHBoxLayout>

LineEdit::LineEdit(QWidget* parent, const QString& name) : zvLineEdit(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    m_pLeftBox = new QWidget(this);
    m_pLeftBox->setObjectName(QStringLiteral("LineEditLeftBox"));
    m_pLeftLayout = new QHBoxLayout(m_pLeftBox);
    m_pLeftLayout->setContentsMargins(0, 0, 0, 0);
    m_pLeftLayout->setSpacing(0);
    m_pRightBox = new QWidget(this);
    m_pRightBox->setObjectName(QStringLiteral("LineEditRightBox"));
    m_pRightLayout = new QHBoxLayout(m_pRightBox);
    m_pRightLayout->setContentsMargins(0, 0, 4, 0);
    m_pRightLayout->setSpacing(4);
    m_pLeftBox->installEventFilter(this);
    m_pRightBox->installEventFilter(this);
    m_pLeftBox->hide();
    m_pRightBox->hide();
}

void LineEdit::AddWidget(QWidget* widget, Qt::Alignment side)
{
    if (!widget)
        return;
    (side & Qt::AlignLeft ? m_pLeftLayout : m_pRightLayout)->addWidget(widget);
    widget->installEventFilter(this);
    Relayout();
}

void LineEdit::RemoveWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->removeEventFilter(this);
    m_pLeftLayout->removeWidget(widget);
    m_pRightLayout->removeWidget(widget);
    Relayout();
}

void LineEdit::resizeEvent(QResizeEvent* event)
{
    zvLineEdit::resizeEvent(event);
    Relayout();
}

bool LineEdit::event(QEvent* event)
{
    const bool handled = zvLineEdit::event(event);
    if (event->type() == QEvent::Polish && m_bRelayoutPending)
        Relayout();
    return handled;
}

bool LineEdit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
        if (watched != this)
            Relayout();
        break;
    default:
        break;
    }
    return zvLineEdit::eventFilter(watched, event);
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    zvLineEdit::focusInEvent(event);
    emit SignalFocusChanged(true);
}

void LineEdit::focusOutEvent(QFocusEvent* event)
{
    zvLineEdit::focusOutEvent(event);
    emit SignalFocusChanged(false);
}

void LineEdit::Relayout()
{
    // Measuring the boxes polishes them. Until this field is polished itself (it is being built, or its window
    // has not been shown) that would be done again once the page is complete; its first polish lays them out,
    // before any layout asks for its size.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        m_bRelayoutPending = true;
        return;
    }
    m_bRelayoutPending = false;
    auto visibleWidth = [](QWidget* box, QHBoxLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QWidget* w = layout->itemAt(i)->widget();
            if (w && !w->isHidden())
                return box->sizeHint().width();
        }
        return 0;
    };
    const int left = visibleWidth(m_pLeftBox, m_pLeftLayout);
    const int right = visibleWidth(m_pRightBox, m_pRightLayout);
    const int h = height();
    // Placed before they show: a box shown without a size would first be fitted to its contents.
    m_pLeftBox->setGeometry(0, 0, left, h);
    m_pRightBox->setGeometry(width() - right, 0, right, h);
    m_pLeftBox->setVisible(left > 0);
    m_pRightBox->setVisible(right > 0);
    const QMargins margins = textMargins();
    if (margins.left() != left || margins.right() != right)
        setTextMargins(left, margins.top(), right, margins.bottom());
}
