/*
 * Declares a widget whose timer advances an angle that paintEvent draws from; the show and hide
 * events are the hooks that start and stop it, and color is a settable property.
 */
#pragma once

#include "ui_base/style/ColorScheme.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

// Spinning arc that shows work in progress. It turns only while shown.
class BusyIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ Color WRITE SetColor)
public:
    explicit BusyIndicator(QWidget* parent = nullptr, const QString& name = QString());

    // Mirrors the timer, so it reads false while the widget is hidden.
    bool IsRunning() const { return m_timer.isActive(); }
    int Angle() const { return m_nAngle; }
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    QColor m_color = ColorScheme::Color("accent");
    int m_nAngle = 0;
};
