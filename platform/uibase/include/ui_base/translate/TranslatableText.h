#pragma once

#include "ui_base/translate/TrKey.h"

#include <QString>
#include <QStringList>

// A text handed to a widget: when it is a translation key the key is kept, so that the widget can show
// the translation again after a language switch; any other text is shown as given.
class TranslatableText
{
public:
    TranslatableText() = default;
    explicit TranslatableText(const QString& textOrKey, const QStringList& args = {}) { Set(textOrKey, args); }

    // Remembers the text (and the "%1".. arguments filled into it) and returns what to show now.
    QString Set(const QString& textOrKey, const QStringList& args = {});
    // What to show in the current language.
    QString Text() const;
    bool IsKey() const { return m_bKey; }
    QString Raw() const { return m_strRaw; }
    bool IsEmpty() const { return m_strRaw.isEmpty(); }

private:
    QString m_strRaw;
    QStringList m_args;
    bool m_bKey = false;
};
