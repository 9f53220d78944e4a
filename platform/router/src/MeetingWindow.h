#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace zv_router {
namespace meeting {

// A small window standing for a running meeting: the number, the time in the meeting and a Leave button.
// While it is open the meeting state is "in meeting"; leaving (or closing) sets it back to idle and
// announces the change, so waiting buttons elsewhere come back.
class MeetingWindow : public QWidget
{
    Q_OBJECT
public:
    // Opens the window for `number`; a meeting already running is brought to the front instead.
    static MeetingWindow* Open(const QString& number, bool bShareScreen);
    static MeetingWindow* Current();

    QString Number() const { return m_strNumber; }
    void Leave();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    MeetingWindow(const QString& number, bool bShareScreen, QWidget* parent);
    void Retranslate();
    void Tick();

    QString m_strNumber;
    bool m_bShareScreen = false;
    int m_nSeconds = 0;
    QLabel* m_pTitle = nullptr;
    QLabel* m_pNumber = nullptr;
    QLabel* m_pElapsed = nullptr;
    QPushButton* m_pLeave = nullptr;
    QTimer* m_pTimer = nullptr;
};

// Sets the stand-in meeting state and announces it.
void SetStandInMeetingState(int state);

} // namespace meeting
} // namespace zv_router
