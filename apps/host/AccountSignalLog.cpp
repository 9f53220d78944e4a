/*
 * Turns account-interface signals into debug log lines. Attach wires each signal to a lambda that
 * calls Note with the signal's name; for signals with an int or bool argument, it also passes that
 * argument as text. Note writes the line and then emits signalRelayed. Attach can be called again
 * on the same interface without doubling the lines.
 */
#include "AccountSignalLog.h"

#include "ui_base/log/LogWrapperManager.h"
#include "zv_router/AccountInterface.h"

AccountSignalLog::AccountSignalLog(QObject* parent) : QObject(parent) {}

// A null interface is ignored. The disconnect removes only connections from this interface to this
// object, so connections to an interface attached earlier stay in place.
void AccountSignalLog::Attach(zv_router::account::AccountInterface* account)
{
    if (!account)
        return;
    using Iface = zv_router::account::AccountInterface;
    // Lambdas can not be unique connections; drop earlier ones first.
    disconnect(account, nullptr, this, nullptr);
    connect(account, &Iface::signalLoginFailed, this, [this](int code) { Note("signalLoginFailed", QString::number(code)); });
    connect(account, &Iface::signalSwitchAccount, this, [this]() { Note("signalSwitchAccount"); });
    connect(account, &Iface::signalLoginSuccessed, this, [this]() { Note("signalLoginSuccessed"); });
    connect(account, &Iface::signalReloginSuccessed, this, [this]() { Note("signalReloginSuccessed"); });
    connect(account, &Iface::signalLogoutDone, this, [this]() { Note("signalLogoutDone"); });
    connect(account, &Iface::signalDispatcherHostChanged, this, [this]() { Note("signalDispatcherHostChanged"); });
    connect(account, &Iface::signalQueryThirdPartyAuthInfoFinished, this,
            [this](int code) { Note("signalQueryThirdPartyAuthInfoFinished", QString::number(code)); });
    connect(account, &Iface::signalAccountEventDone, this, [this]() { Note("signalAccountEventDone"); });
    connect(account, &Iface::signalKeepAliveStateChanged, this,
            [this](bool state) { Note("signalKeepAliveStateChanged", state ? QStringLiteral("true") : QStringLiteral("false")); });
    connect(account, &Iface::signalAccountAdditionalInfoChanged, this,
            [this]() { Note("signalAccountAdditionalInfoChanged"); });
    connect(account, &Iface::signalServiceOwershipChanged, this, [this]() { Note("signalServiceOwershipChanged"); });
    // The invitation carries a code and a link: only that it arrived is logged.
    connect(account, &Iface::signalQueryPartyInviteInfoFinished, this,
            [this](const vorn::common_info::PartyInviteInfo&) { Note("signalQueryPartyInviteInfoFinished"); });
    connect(account, &Iface::signalConfConfigInfoUpdateFinished, this,
            [this]() { Note("signalConfConfigInfoUpdateFinished"); });
    connect(account, &Iface::signalQueryTenantModeFinished, this, [this]() { Note("signalQueryTenantModeFinished"); });
    connect(account, &Iface::signalAgreePrivacyPolicySettingChanged, this,
            [this]() { Note("signalAgreePrivacyPolicySettingChanged"); });
}

// For example, signalLoginFailed with code 401 logs "Relayed signalLoginFailed(401).", while
// signalLogoutDone, with no detail, logs "Relayed signalLogoutDone.". signalRelayed is emitted on
// every call, after the log call.
void AccountSignalLog::Note(const char* name, const QString& detail)
{
    const QString signal = QString::fromLatin1(name);
    if (detail.isEmpty())
        ZV_LOG(ui_base::log::Debug, "AccountSignals", "Relayed {}.", signal);
    else
        ZV_LOG(ui_base::log::Debug, "AccountSignals", "Relayed {}({}).", signal, detail);
    emit signalRelayed(signal);
}
