#pragma once

#include "ui_base/widget/zvMovieLabel.h"

#include <QFrame>
#include <QPointer>

class CWidgetHoverHelper;
class zvLabel;
class zvVBoxLayout;

// Guide picture of the login widget: a still picture that a short animation replaces while it plays.
// The animation runs a set number of times (SetPlayCount) and whenever the pointer rests on it; after the
// last run, with the pointer away, the still picture comes back and the animation is released.
class CloudMovieLabel : public QFrame
{
    Q_OBJECT
public:
    explicit CloudMovieLabel(QWidget* parent = nullptr);

    void SetPlayCount(int nCount, bool bStart);
    int PlayCount() const { return m_nPlayCount; }

    zvMovieLabel* MovieLabel() const { return m_pMovieLabel; }
    zvLabel* StaticLabel() const { return m_pStaticLabel; }

public slots:
    void onFinished();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Play();
    void CreateMovieLabel();
    void OnHoverStateChange(int state);

    QPointer<zvMovieLabel> m_pMovieLabel;
    zvLabel* m_pStaticLabel = nullptr;
    zvVBoxLayout* m_pLayout = nullptr;
    int m_nPlayCount = 0;
    CWidgetHoverHelper* m_pHoverHelper = nullptr;
};
