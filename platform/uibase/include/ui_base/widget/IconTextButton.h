#pragma once

#include <QPushButton>
#include <QString>

class QBoxLayout;
class QLabel;
class zvLabel;

// Push button made of an icon ("IconLbl", drawn by the style sheet) and a text ("TextLbl", a translation key
// or plain text), side by side or stacked. Hover, press, enabled and dynamic properties ("state", ...) of the
// button are passed on to its two parts, so that rules such as
//   #JoinBtn[hover="true"] #IconLbl { image: url(...); }
// restyle them. With adaptive text width the button is exactly as wide as its content in every language.
class IconTextButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int iconSize READ IconSize WRITE SetIconSize)
public:
    enum Direction
    {
        LeftToRight = 0,
        TopToBottom = 1,
    };

    explicit IconTextButton(QWidget* parent = nullptr, Direction direction = LeftToRight,
                            const QString& name = QString());

    void setText(const QString& textOrKey);
    QString text() const;
    void SetAdaptiveTextWidth(bool bAdaptive);
    bool IsAdaptiveTextWidth() const { return m_bAdaptive; }
    Direction GetDirection() const { return m_direction; }
    int IconSize() const { return m_nIconSize; }
    void SetIconSize(int px);

    QLabel* IconLabel() const { return m_pIconLbl; }
    zvLabel* TextLabel() const { return m_pTextLbl; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Re-applies the style of the button and its parts (after a property change).
    void RefreshStyle();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetHover(bool bHover);

    Direction m_direction;
    QBoxLayout* m_pLayout = nullptr;
    QLabel* m_pIconLbl = nullptr;
    zvLabel* m_pTextLbl = nullptr;
    int m_nIconSize = 16;
    bool m_bAdaptive = false;
};
