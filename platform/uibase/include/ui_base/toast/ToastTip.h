#pragma once

#include "ui_base/style/ColorScheme.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class zvLabel;

// A brief note in a rounded dark box ("ToastTip"). Over a host window it is a child laid over the window's
// centre, passing mouse events through; without one it is a small window centred on the screen (on Wayland,
// where no window may place itself, on the client's top window). It fades out after its duration and deletes
// itself.
class ToastTip : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ BackgroundColor WRITE SetBackgroundColor)
public:
    // `host` null: a window of its own.
    ToastTip(const QString& text, QWidget* host, int durationMs);

    QString Text() const;
    int DurationMs() const { return m_nDurationMs; }
    QColor BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const QColor& color);
    // Shows and starts the countdown.
    void Popup();
    // Fades out now.
    void Dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void AnchorOnWayland();

    zvLabel* m_pTextLbl = nullptr;
    QWidget* m_pHost = nullptr;
    QPointer<QWidget> m_pAnchor;    // the window a host-less toast is centred on under Wayland
    QTimer m_timer;
    QColor m_background = ColorScheme::Color("toast");
    int m_nDurationMs;
    bool m_bDismissing = false;
};
