#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Tracks whether the pointer is over a widget. The widget (or its enter and leave handlers) calls
// CheckHoverState; a change is reported as 1 (over) or 0 (away).
class CWidgetHoverHelper : public QObject
{
    Q_OBJECT
public:
    explicit CWidgetHoverHelper(QWidget* widget);

    void CheckHoverState();
    bool IsHover() const { return m_bHover; }

signals:
    void SignalHoverStateChange(int state);

private:
    QPointer<QWidget> m_pWidget;
    bool m_bHover = false;
};
