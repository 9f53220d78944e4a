/*
 * Answers router calls from a single registry: each call is recorded, logged and announced through
 * signalCalled, then answered by a handler if one is set for its name, otherwise by a value set
 * with SetValue, otherwise by a built-in default. Names are "service.function" throughout. Result
 * codes are kept apart and read kRouterOk unless set. Reset clears calls, values, codes, handlers
 * and visibility but keeps the defaults. When visible and no handler answers, a caller's text is
 * shown in a non-modal information box.
 */
#include "zv_router/StandIns.h"

#include "zv_router/PersonalVmrInfo.h"
#include "zv_router/StaticTextMessage.h"
#include "zv_router/main_pannel.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QMessageBox>
#include <QUrl>

namespace zv_router {

namespace {

// Defaults are keyed by "service.function" and are read only when no value overrides that name.
QHash<QString, QVariant> BuildDefaults()
{
    // Local addresses: nothing of the real service is reachable from a stand-in.
    const QString account = QStringLiteral("https://account.corvane.local/");
    // Marked non-empty, so callers treat the personal room as present.
    schedule::PersonalVmrInfo room;
    room.isEmpty = false;
    room.meetingId = QStringLiteral("8001234567");
    room.number = QStringLiteral("8001234567");
    // A sample of what the upgrade service publishes for the home window's banner.
    ztms::StaticTextMessage notice;
    notice.id = QStringLiteral("corvane-notice-2026-1");
    notice.displayMode = QStringLiteral("ONCE");
    notice.textCn = QStringLiteral("新版本已支持会议中实时字幕，欢迎体验。");
    notice.urlCn = QStringLiteral("https://help.corvane.local/whats-new");
    notice.textOther = QStringLiteral("Live captions are now available in meetings. Give them a try.");
    notice.urlOther = QStringLiteral("https://help.corvane.local/whats-new");

    return {
        {QStringLiteral("configure_service.Register"), QUrl(account + QStringLiteral("register"))},
        {QStringLiteral("configure_service.ForgetPassword"), QUrl(account + QStringLiteral("forget"))},
        {QStringLiteral("configure_service.PrivacyPolicy"), QUrl(account + QStringLiteral("privacy"))},
        {QStringLiteral("configure_service.UserAgreement"), QUrl(account + QStringLiteral("agreement"))},
        {QStringLiteral("configure_service.ModifyPassword"), QUrl(account + QStringLiteral("password"))},
        {QStringLiteral("configure_service.EditVmr"), QUrl(account + QStringLiteral("room"))},
        // The human check that ships with the local account service, served from its resources.
        {QStringLiteral("configure_service.GetHumanMachineVerifyUrl"),
         QUrl(QStringLiteral("corvane-local://robot-check/"))},
        {QStringLiteral("configure_service.HelpCenter"), QUrl(QStringLiteral("https://help.corvane.local/"))},
        {QStringLiteral("configure_service.PartyLoginDomain"), QStringLiteral(".corvane.local")},
        {QStringLiteral("meeting.IsInMeeting"), false},
        {QStringLiteral("meeting.CheckIsInMultiTalk"), false},
        {QStringLiteral("meeting.GetMeetingState"), 0},
        {QStringLiteral("talk_hub.IsInTalking"), false},
        {QStringLiteral("schedule.GetPersonalVmr"), QVariant::fromValue(room)},
        {QStringLiteral("ztms.GetState"), 0},
        {QStringLiteral("ztms.IsTextInTime"), true},
        {QStringLiteral("ztms.GetStaticTextMessageList"), QVariant::fromValue(notice)},
    };
}

} // namespace

StandIns& StandIns::Instance()
{
    // Allocated once and never deleted, so calls made while statics are being destroyed still find
    // it.
    static StandIns* s_pInstance = new StandIns;
    return *s_pInstance;
}

// The defaults are built once and Reset does not touch them.
StandIns::StandIns() : m_defaults(BuildDefaults()) {}

QList<StandInCall> StandIns::CallsOf(const QString& name) const
{
    QList<StandInCall> calls;
    for (const StandInCall& call : m_calls) {
        // Compares the same name that Invoke records for the call.
        if (call.name() == name)
            calls.append(call);
    }
    return calls;
}

int StandIns::CallCount(const QString& name) const
{
    int count = 0;
    for (const StandInCall& call : m_calls)
        count += call.name() == name ? 1 : 0;
    return count;
}

QVariantList StandIns::LastArgs(const QString& name) const
{
    // Walks from the newest call, so the latest arguments win.
    for (auto it = m_calls.crbegin(); it != m_calls.crend(); ++it) {
        if (it->name() == name)
            return it->args;
    }
    // A name never called gives an empty list.
    return {};
}

void StandIns::SetValue(const QString& name, const QVariant& value)
{
    // An invalid QVariant removes the override, so Value falls back to the default again.
    if (value.isValid())
        m_values.insert(name, value);
    else
        m_values.remove(name);
}

QVariant StandIns::Value(const QString& name) const
{
    const auto it = m_values.constFind(name);
    // The override wins; a name in neither table gives an invalid QVariant.
    return it != m_values.constEnd() ? *it : m_defaults.value(name);
}

void StandIns::SetCode(const QString& name, int32_t code)
{
    m_codes.insert(name, code);
}

int32_t StandIns::Code(const QString& name) const
{
    // A name with no code set reads kRouterOk.
    return m_codes.value(name, kRouterOk);
}

void StandIns::SetHandler(const QString& name, Handler handler)
{
    // Passing an empty handler removes the one set for that name.
    if (handler)
        m_handlers.insert(name, std::move(handler));
    else
        m_handlers.remove(name);
}

void StandIns::Reset()
{
    m_calls.clear();
    m_values.clear();
    m_codes.clear();
    m_handlers.clear();
    m_bVisible = false;
}

QVariant StandIns::Invoke(const QString& service, const QString& function, const QVariantList& args,
                          const QString& visibleText)
{
    StandInCall call{service, function, args};
    const QString name = call.name();
    // Recorded before the answer is computed, so calls that a handler answers are counted too.
    m_calls.append(call);
    // Arguments stay out of the log: some of them are meeting passwords.
    ZV_LOG(8, "StandIns", "Stand-in {} called.", name);
    // Emitted before any handler runs.
    emit signalCalled(name, args);

    const auto handler = m_handlers.constFind(name);
    if (handler != m_handlers.constEnd()) {
        // A copy: the handler may replace itself.
        const Handler function = *handler;
        const QVariant answer = function(args);
        // An invalid answer from the handler falls back to the value or default.
        return answer.isValid() ? answer : Value(name);
    }
    // The box appears only with visibility on, no handler for the name, and non-empty text.
    if (m_bVisible && !visibleText.isEmpty())
        ShowInformation(visibleText);
    return Value(name);
}

void StandIns::ReportWrongType(const QString& name, const QVariant& value)
{
    ZV_LOG(4, "StandIns", "Stand-in value of {} has the wrong type {}, answering the default.", name,
           QString::fromLatin1(value.typeName()));
}

void StandIns::ShowInformation(const QString& text)
{
    auto* pBox = new QMessageBox(QMessageBox::Information, tr("Corvane"), text, QMessageBox::Ok,
                                 main_pannel::GetMainWindowWidget());
    pBox->setObjectName(QStringLiteral("StandInMessageBox"));
    // The box deletes itself once it is closed.
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    // Non-modal: the caller's flow goes on as it would with the real plugin.
    pBox->setWindowModality(Qt::NonModal);
    pBox->show();
}

} // namespace zv_router
