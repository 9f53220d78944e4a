/*
 * A line edit whose placeholder may be a translation key, resolved again on a language change. An
 * optional style name is stored in the styleName property.
 */
#include "ui_base/widget/zvLineEdit.h"

#include <QEvent>

zvLineEdit::zvLineEdit(QWidget* parent, const QString& styleName) : QLineEdit(parent)
{
    if (!styleName.isEmpty())
        setProperty("styleName", styleName);
}

void zvLineEdit::setPlaceholderText(const QString& textOrKey)
{
    QLineEdit::setPlaceholderText(m_placeholder.Set(textOrKey));
}

QString zvLineEdit::StyleName() const
{
    // Returns an empty string when no style name was given.
    return property("styleName").toString();
}

void zvLineEdit::changeEvent(QEvent* event)
{
    // A literal placeholder is not touched on a language change.
    if (event->type() == QEvent::LanguageChange && m_placeholder.IsKey())
        QLineEdit::setPlaceholderText(m_placeholder.Text());
    QLineEdit::changeEvent(event);
}
