#pragma once

#include "ui_base/translate/TranslatableText.h"

#include <QCheckBox>

// Check box whose text may be a translation key.
class zvCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit zvCheckBox(QWidget* parent = nullptr, const QString& name = QString());

    void setText(const QString& textOrKey);

protected:
    void changeEvent(QEvent* event) override;

private:
    TranslatableText m_text;
};
