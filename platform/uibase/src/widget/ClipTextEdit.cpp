/*
 * Selectable plain-text label that elides its text at the right to fit its width and shows the
 * full text as a tool tip when it is cut. The text is refit on every SetText call and every
 * resize.
 */
#include "ui_base/widget/ClipTextEdit.h"

#include <QFontMetrics>

ClipTextEdit::ClipTextEdit(QWidget* parent, const QString& name) : QLabel(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ClipTextEdit::SetText(const QString& text)
{
    m_strText = text;
    Refresh();
}

QSize ClipTextEdit::minimumSizeHint() const
{
    // A 40 px minimum width lets layouts squeeze it, with the elision absorbing the loss.
    return QSize(40, QLabel::minimumSizeHint().height());
}

void ClipTextEdit::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Refresh();
}

void ClipTextEdit::Refresh()
{
    const QString shown = Display(m_strText);
    const QString elided = fontMetrics().elidedText(shown, Qt::ElideRight, qMax(0, contentsRect().width()));
    // Before the first layout the width is 0, so the full text is shown rather than an empty
    // elision.
    QLabel::setText(width() > 0 ? elided : shown);
    setToolTip(elided != shown ? shown : QString());
}
