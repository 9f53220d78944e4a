#pragma once

#include "ui_base/style/ColorScheme.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

// A small dot pinned to a corner of another widget (the "new version" mark on a menu button). It follows
// the host widget's size and never takes the mouse.
class TopCircleIcon : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ Color WRITE SetColor)
    Q_PROPERTY(int diameter READ Diameter WRITE SetDiameter)
public:
    enum Position
    {
        TopLeft = 0,
        TopRight = 1,
        BottomRight = 2,
        BottomLeft = 3,
    };

    // The dot becomes a child of `host`.
    TopCircleIcon(QWidget* host, int position = TopRight, const QString& name = QStringLiteral("TopCircleIcon"));

    int Position() const { return m_nPosition; }
    QColor Color() const { return m_color.isValid() ? m_color : ColorScheme::Color("danger-icon"); }
    void SetColor(const QColor& color);
    int Diameter() const { return m_nDiameter; }
    void SetDiameter(int px);
    QSize sizeHint() const override { return QSize(m_nDiameter, m_nDiameter); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    QPointer<QWidget> m_pHost;
    int m_nPosition;
    QColor m_color;   // invalid: the current look's "danger-icon"
    int m_nDiameter = 8;
};
