#pragma once

#include "zv_router/Result.h"
#include "zv_router/ZvRouterGlobal.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>

namespace zv_router {

// One call that reached a stand-in, e.g. service "meeting", function "JoinMeeting2".
struct ZVROUTER_EXPORT StandInCall
{
    QString service;
    QString function;
    QVariantList args;

    QString name() const { return service + QLatin1Char('.') + function; }
};

// The other plugins of the client (meeting, schedule, contact, settings ...) are not part of this build.
// Every router function that would reach one of them lands here instead: the call is recorded, and its
// answer is a value that the host or a test can set, keyed by "service.Function"
// ("meeting.IsInMeeting"). When the visible switch is on, actions the user would notice show a small
// non-modal information box saying what the real plugin would do.
//
// GUI thread only, like the router itself.
class ZVROUTER_EXPORT StandIns : public QObject
{
    Q_OBJECT
public:
    // Replaces a stand-in: gets the call's arguments, answers the result (an invalid QVariant keeps the
    // set or default value). No information box is shown for a call that a handler takes.
    using Handler = std::function<QVariant(const QVariantList& args)>;

    static StandIns& Instance();

    QList<StandInCall> Calls() const { return m_calls; }
    QList<StandInCall> CallsOf(const QString& name) const;
    int CallCount(const QString& name) const;
    // Arguments of the latest call of `name`; empty when it was never called.
    QVariantList LastArgs(const QString& name) const;
    void ClearCalls() { m_calls.clear(); }

    // Answer of `name`; an invalid value restores the default.
    void SetValue(const QString& name, const QVariant& value);
    QVariant Value(const QString& name) const;
    QVariant DefaultValue(const QString& name) const { return m_defaults.value(name); }

    // Result code of calls that answer one (`Result<T>`); kRouterOk unless set.
    void SetCode(const QString& name, int32_t code);
    int32_t Code(const QString& name) const;

    void SetHandler(const QString& name, Handler handler);
    bool HasHandler(const QString& name) const { return m_handlers.contains(name); }

    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsVisible() const { return m_bVisible; }

    // Forgets calls, values, codes and handlers and turns the visible switch off.
    void Reset();

    // Entry used by the router's services: records the call and answers its value. `visibleText` is
    // what the information box says; empty for calls that show nothing.
    QVariant Invoke(const QString& service, const QString& function, const QVariantList& args = {},
                    const QString& visibleText = {});

    // Converts a stand-in value to the type the router function answers; a value of another type is
    // logged and answered as T's default.
    template <class T>
    static T As(const QVariant& value, const QString& name)
    {
        if (value.canConvert<T>())
            return value.value<T>();
        if (value.isValid())
            ReportWrongType(name, value);
        return T{};
    }

signals:
    void signalCalled(const QString& name, const QVariantList& args);

private:
    StandIns();
    static void ReportWrongType(const QString& name, const QVariant& value);
    void ShowInformation(const QString& text);

    QList<StandInCall> m_calls;
    QHash<QString, QVariant> m_defaults;
    QHash<QString, QVariant> m_values;
    QHash<QString, int32_t> m_codes;
    QHash<QString, Handler> m_handlers;
    bool m_bVisible = false;
};

} // namespace zv_router
