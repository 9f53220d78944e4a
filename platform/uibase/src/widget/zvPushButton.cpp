/*
 * A push button with a pointing-hand cursor whose text and tooltip may be translation keys,
 * resolved again on a language change. Each click emits signalClickAction with the text shown at
 * that moment.
 */
#include "ui_base/widget/zvPushButton.h"

#include <QEvent>

zvPushButton::zvPushButton(QWidget* parent, const QString& name) : QPushButton(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // text() is the resolved text on display, not the key.
    connect(this, &QPushButton::clicked, this, [this]() { emit signalClickAction(text()); });
}

zvPushButton::zvPushButton(const QString& textOrKey, QWidget* parent, const QString& name)
    : zvPushButton(parent, name)
{
    // The delegated constructor has already set the name and the click connection.
    setText(textOrKey);
}

void zvPushButton::setText(const QString& textOrKey)
{
    QPushButton::setText(m_text.Set(textOrKey));
}

void zvPushButton::setToolTip(const QString& textOrKey)
{
    QPushButton::setToolTip(m_toolTip.Set(textOrKey));
}

void zvPushButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Literal text and tooltips stay as given; only keys are looked up again.
        if (m_text.IsKey())
            QPushButton::setText(m_text.Text());
        if (m_toolTip.IsKey())
            QPushButton::setToolTip(m_toolTip.Text());
    }
    QPushButton::changeEvent(event);
}
