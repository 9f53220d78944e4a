#pragma once

#include "ui_base/style/ColorScheme.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

// Mask laid over a host window while modal pops are up: it covers the whole window, blocks the mouse for
// everything under it, keeps the keyboard in the top pop (Tab past its last control comes back to its first),
// dims it when a pop asks for that, and keeps each popped widget at its aligned place when the window
// resizes. One mask per host window; the last pop added is on top.
class ModalMaskWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor maskColor READ MaskColor WRITE SetMaskColor)
public:
    explicit ModalMaskWidget(QWidget* host);
    ~ModalMaskWidget() override;

    // The host's mask, or null.
    static ModalMaskWidget* FindOn(const QWidget* host);

    void AddPop(QWidget* widget, int alignment, const QPoint& offset, int maskMode, bool bCloseOnClick);
    void RemovePop(QWidget* widget);
    bool HasPop(const QWidget* widget) const;
    int PopCount() const;
    QWidget* TopPop() const;
    QWidget* Host() const { return m_pHost; }
    bool IsDimmed() const;

    QColor MaskColor() const { return m_maskColor; }
    void SetMaskColor(const QColor& color);

signals:
    // A click on the mask outside every pop, while the top pop allows closing that way.
    void SignalCloseRequested(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pop
    {
        QPointer<QWidget> widget;
        int alignment = 0;
        QPoint offset;
        int maskMode = 0;
        bool closeOnClick = false;
    };
    void OnFocusChanged(QWidget* old, QWidget* now);
    void Prune();
    void PlaceAll();
    void Place(const Pop& pop);

    QPointer<QWidget> m_pHost;
    QList<Pop> m_pops;
    QColor m_maskColor = ColorScheme::Color("mask");
};
