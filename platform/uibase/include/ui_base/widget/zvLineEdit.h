#pragma once

#include "ui_base/translate/TranslatableText.h"

#include <QLineEdit>

// Line edit whose placeholder may be a translation key. The style name ("zvTextEdit") is kept in the
// dynamic property "styleName" for style sheets.
class zvLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit zvLineEdit(QWidget* parent = nullptr, const QString& styleName = QString());

    void setPlaceholderText(const QString& textOrKey);
    QString StyleName() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    TranslatableText m_placeholder;
};
