/*
 * A label that builds its text from a text-or-key and up to two more strings, in one of three
 * modes: plain, three parts, or a pattern with one argument. The mode flags and the extra strings
 * are kept, so that on a language change Compose can rebuild the text from the newly resolved key.
 * A tooltip key is kept and resolved again in the same way.
 */
#include "ui_base/widget/zvLabel.h"

#include <QEvent>

zvLabel::zvLabel(QWidget* parent, const QString& name) : QLabel(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
}

void zvLabel::setText(const QString& textOrKey)
{
    m_bThreeParts = false;
    m_bPattern = false;
    m_text.Set(textOrKey);
    QLabel::setText(Compose());
}

void zvLabel::setText(const QString& first, const QString& second, const QString& third)
{
    m_bThreeParts = true;
    m_bPattern = false;
    m_text.Set(first);
    m_strSecond = second;
    m_strThird = third;
    QLabel::setText(Compose());
}

void zvLabel::setText(const QString& patternOrKey, const QString& argument)
{
    m_bThreeParts = false;
    m_bPattern = true;
    m_text.Set(patternOrKey);
    m_strSecond = argument;
    m_strThird.clear();
    QLabel::setText(Compose());
}

void zvLabel::setToolTip(const QString& textOrKey)
{
    QLabel::setToolTip(m_toolTip.Set(textOrKey));
}

QString zvLabel::Compose() const
{
    const QString first = m_text.Text();
    if (m_bPattern)
        return first.contains(QLatin1String("%1")) ? first.arg(m_strSecond) : first;
    if (!m_bThreeParts)
        return first;
    // For example, "%1 of %2" with "3" and "5" gives "3 of 5". Without both markers, the non-empty
    // parts are joined with spaces: "Hello", "" and "World" give "Hello World".
    if (first.contains(QLatin1String("%1")) && first.contains(QLatin1String("%2")))
        return first.arg(m_strSecond, m_strThird);
    QStringList parts;
    for (const QString& part : {first, m_strSecond, m_strThird}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

void zvLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Only the first part is a key; the second and third strings are reused exactly as they
        // were given.
        if (m_text.IsKey())
            QLabel::setText(Compose());
        if (m_toolTip.IsKey())
            QLabel::setToolTip(m_toolTip.Text());
    }
    QLabel::changeEvent(event);
}
