#pragma once

#include <QObject>
#include <QTimer>

// Debouncer: the first startJudge opens a judging period; further calls during it are absorbed, and one
// SignalJudgeAction is emitted when the period ends.
class CJugderUpdate : public QObject
{
    Q_OBJECT
public:
    explicit CJugderUpdate(int judgeTimeMs = 0, QObject* parent = nullptr);

    void startJudge();
    bool IsInJudging() const;
    void stopJudge();

    void SetJudgeTime(int ms);
    int JudgeTime() const;

signals:
    void SignalJudgeAction();

private:
    QTimer m_timer;
};
