/*
 * Remembers a raw string, whether it is a translation key, and its arguments, so Text rebuilds the
 * translated, filled-in string on every call.
 */
#include "ui_base/translate/TranslatableText.h"

#include "ui_base/translate/zvTranslateMgr.h"

#include <QRegularExpression>

QString TranslatableText::Set(const QString& textOrKey, const QStringList& args)
{
    m_strRaw = textOrKey;
    m_args = args;
    m_bKey = zvTranslateMgr::IsTranslateKey(textOrKey);
    return Text();
}

QString TranslatableText::Text() const
{
    QString text = m_bKey ? zvTranslateMgr::Tr(m_strRaw) : m_strRaw;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const QString& arg : m_args) {
        // Stops once no %digit remains, so surplus arguments are dropped instead of being passed
        // to QString::arg.
        if (!text.contains(placeholder))
            break;
        text = text.arg(arg);
    }
    return text;
}
