#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

// Tells once that a window has painted for the first time, from the event loop after that paint (never inside
// it, so whatever the news starts does not hold the paint up), or, with a fallback, that no paint came in time
// (a window hidden, minimised or never exposed).
class FirstPaintWatcher : public QObject
{
    Q_OBJECT
public:
    // `fallbackMs` <= 0 waits for the paint however long it takes.
    explicit FirstPaintWatcher(QWidget* window, int fallbackMs = 0, QObject* parent = nullptr);

    // Told already, or about to be (the paint has come, the news is on its way).
    bool IsDone() const { return m_bDone; }

signals:
    // `painted` is false when the fallback ended the wait.
    void SignalFirstPaint(bool painted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GiveUp();

    QPointer<QWidget> m_pWindow;
    QTimer* m_pFallback = nullptr;
    bool m_bDone = false;
};
