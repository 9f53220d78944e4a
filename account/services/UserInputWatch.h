#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QEvent;

// Tells when the user presses a mouse button or touches the screen anywhere in the client. On X11 it looks
// at the X events as they arrive, by type only, so that the events Qt delivers inside the program pay
// nothing for it; an application-wide event filter, which every one of them would pass, is the fallback
// for platforms that hand no native events to the program (offscreen, minimal, Wayland, where it is logged).
class UserInputWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    enum class Source { None, NativeX11, ApplicationFilter };

    explicit UserInputWatch(QObject* parent = nullptr);
    ~UserInputWatch() override;

    // Starting twice keeps the first source; both need a QCoreApplication and answer false without one.
    bool Start();
    void Stop();
    Source CurrentSource() const { return m_source; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A button press (wheel steps excluded) or the start of a touch.
    void SignalPress();

private:
    Source m_source = Source::None;
    int m_nInputOpcode = -1;    // major opcode of the X input extension; -1 when the server has none
};
