#pragma once

#include "ui_base/style/ColorScheme.h"
#include "ui_base/translate/TranslatableText.h"

#include <QPixmap>
#include <QWidget>

// Round picture of a user: the image when one is set, otherwise the initials of the name on a colour
// derived from the name. Clicks are reported when a press action is set (non-zero).
class AvatarView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ TextColor WRITE SetTextColor)
public:
    explicit AvatarView(QWidget* parent = nullptr, const QString& name = QString());

    // `nSize` is the diameter in nominal pixels; an image that can not be read falls back to the initials.
    void SetAvatar(const QString& imagePath, const QString& displayName, int nSize);
    void SetPressAction(int nAction);
    int PressAction() const { return m_nPressAction; }
    void setToolTip(const QString& textOrKey);
    QString Initials() const;
    QColor TextColor() const { return m_textColor; }
    void SetTextColor(const QColor& color);

signals:
    void SignalClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap m_image;
    QString m_strName;
    int m_nPressAction = 0;
    QColor m_textColor = ColorScheme::Color("avatar-text");
    TranslatableText m_toolTip;
};
