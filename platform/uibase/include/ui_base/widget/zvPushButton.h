#pragma once

#include "ui_base/translate/TranslatableText.h"

#include <QPushButton>

// Push button whose text and tool tip may be translation keys. Secondary buttons are named "Light",
// primary ones "Dark". Every click also emits signalClickAction with the shown text.
class zvPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit zvPushButton(QWidget* parent = nullptr, const QString& name = QString());
    zvPushButton(const QString& textOrKey, QWidget* parent, const QString& name = QString());

    void setText(const QString& textOrKey);
    void setToolTip(const QString& textOrKey);

signals:
    void signalClickAction(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    TranslatableText m_text;
    TranslatableText m_toolTip;
};
