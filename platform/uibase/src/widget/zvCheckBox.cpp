/*
 * A checkbox with a pointing-hand cursor whose text may be a translation key; a key is resolved
 * again whenever the language changes.
 */
#include "ui_base/widget/zvCheckBox.h"

#include <QEvent>

zvCheckBox::zvCheckBox(QWidget* parent, const QString& name) : QCheckBox(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void zvCheckBox::setText(const QString& textOrKey)
{
    // Set keeps the text or key and returns the string to show.
    QCheckBox::setText(m_text.Set(textOrKey));
}

void zvCheckBox::changeEvent(QEvent* event)
{
    // Literal text is left alone. Only a key is looked up again.
    if (event->type() == QEvent::LanguageChange && m_text.IsKey())
        QCheckBox::setText(m_text.Text());
    QCheckBox::changeEvent(event);
}
