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
    if (side & Qt::AlignLeft) {
        m_pLeftLayout->addWidget(widget);
        m_pLeftBox->show();
    } else {
        m_pRightLayout->addWidget(widget);
        m_pRightBox->show();
    }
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
    m_pLeftBox->setVisible(left > 0);
    m_pRightBox->setVisible(right > 0);
    m_pLeftBox->setGeometry(0, 0, left, h);
    m_pRightBox->setGeometry(width() - right, 0, right, h);
    const QMargins margins = textMargins();
    if (margins.left() != left || margins.right() != right)
        setTextMargins(left, margins.top(), right, margins.bottom());
}
