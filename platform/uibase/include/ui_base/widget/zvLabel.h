#pragma once

#include "ui_base/translate/TranslatableText.h"

#include <QLabel>

// Label whose texts may be translation keys: a key is shown translated and again after a language switch.
class zvLabel : public QLabel
{
    Q_OBJECT
public:
    explicit zvLabel(QWidget* parent = nullptr, const QString& name = QString());

    void setText(const QString& textOrKey);
    // Three parts: a format with "%1" and "%2" gets the other two filled in; otherwise the non-empty parts
    // are joined with a blank ("The code goes to", "+86", "138****0000").
    void setText(const QString& first, const QString& second, const QString& third);
    // Pattern and argument: "%1" of the (translated) pattern is filled with the argument, again after a
    // language switch ("account.Please enter %1's password", "138****0000").
    void setText(const QString& patternOrKey, const QString& argument);
    void setToolTip(const QString& textOrKey);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString Compose() const;

    TranslatableText m_text;
    QString m_strSecond;
    QString m_strThird;
    bool m_bThreeParts = false;
    bool m_bPattern = false;
    TranslatableText m_toolTip;
};
