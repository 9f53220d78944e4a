/*
 * Turns the sign-in engine's reports into windows. Sign-ins and other waits get a progress window;
 * failed sign-ins and code requests get toasts; a forced logout, a missing user name, a needed
 * password and a missing account get modal text dialogs; the privacy policy and the robot check
 * get their own dialogs. InitModule connects the engine's results and then ConnectReports, which
 * hooks each helper singleton that exists at that moment. Windows go through the modal pop service
 * under kModalPopType, and a pop id doubles as the "already up" check. The pop service deletes a
 * window when its pop closes, so the stored pointers are checked again against the pop before they
 * are reused.
 */
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "view/EnterpriseSelectionPopWidget.h"
#include "view/HomeWindow.h"
#include "windows/AgreePrivacyPolicyDialog.h"
#include "windows/RobotCheckDialog.h"
#include "windows/SetPasswordDialog.h"

#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/dialog/ProgressDialog.h"
#include "ui_base/dialog/TextDialog.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/CCommonMaskWindowProxy.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/window/WindowLayerMgr.h"
#include "vorn/grand_account.h"
#include "zv_router/configure_service.h"
#include "zv_router/main_pannel.h"

#include <QTimer>

namespace {

// Tag given to every log line of this file.
const char* const kTag = "AccountWindowMgr";

// Result codes with a window of their own, and the one whose text carries the lock duration.
constexpr int kAccountNotExistCode = 901003;
constexpr int kNeedSetPasswordCode = 901080;
// Its translated text holds "%1", which gets the engine's lock time in both the sign-in toast and
// the code-request toast.
constexpr int kOperationFrequentCode = 901025;

// A plain text toast of the business UI library.

QString TrKey(const char* key)
{
    // Turns a literal key into a QString for the translation lookup; every title, button and toast
    // text in this file goes through it.
    return zvTranslateMgr::GetTranslateSource(QString::fromUtf8(key));
}

// The host's text of the "too frequent" code with the wait of the engine's last operation-frequent notice.
QString WithLockTime(const QString& tip)
{
    // QString::replace swaps every "%1", not only the first. For example, "Try again in %1" with a
    // lock text of "5 minutes" gives "Try again in 5 minutes".
    return zvTranslateMgr::GetTranslateResult(tip).replace(QStringLiteral("%1"),
                                                           AccountLoginHelper::GetInstance()->GetLockTimeText());
}

QString PopId(const char* id)
{
    // Pop ids are plain ASCII constants, so a Latin-1 conversion is enough.
    return QString::fromLatin1(id);
}

} // namespace

void AccountWindowMgr::InitModule()
{
    ZV_LOG(8, kTag, "AccountWindowMgr::InitModule");
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // With UniqueConnection, a repeated InitModule does not deliver each report twice.
    connect(engine, &AccountLoginHelper::SignalLoginFailed, this, &AccountWindowMgr::SlotLoginFailed,
            Qt::UniqueConnection);
    connect(engine, &AccountLoginHelper::SignalSendVerifyCodeFailed, this,
            &AccountWindowMgr::SlotShowSendMobileLoginVerifyCodeFailedTip, Qt::UniqueConnection);
    // A relogin success closes the progress window in the same way as a first sign-in.
    connect(engine, &AccountLoginHelper::SignalReloginSuccessed, this, &AccountWindowMgr::SlotLoginSuccessed,
            Qt::UniqueConnection);
    connect(engine, &AccountLoginHelper::SignalScannedServerError, this, &AccountWindowMgr::SlotShowServerErrorTip,
            Qt::UniqueConnection);
    ConnectReports();
}

void AccountWindowMgr::ConnectReports()
{
    // Each helper is checked with HasInstance first, so only helpers that already exist are
    // hooked. Because every connect is unique, calling this again later attaches the helpers
    // created since then and does not double the ones already connected.
    if (AccountLoginHelper::HasInstance()) {
        AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
        connect(engine, &AccountLoginHelper::SignalShowProgress, this, &AccountWindowMgr::SlotShowProgress,
                Qt::UniqueConnection);
        connect(engine, &AccountLoginHelper::SignalCloseProgress, this, &AccountWindowMgr::CloseProcessDialog,
                Qt::UniqueConnection);
        connect(engine, &AccountLoginHelper::SignalAskUserName, this, &AccountWindowMgr::ShowSetUserNameDialog,
                Qt::UniqueConnection);
        // An engine kick-off and an expired login both end in the same dialog. Its pop id keeps a
        // second report from stacking a second dialog.
        connect(engine, &AccountLoginHelper::SignalShowForceLogout, this, &AccountWindowMgr::ShowForceLogoutDialog,
                Qt::UniqueConnection);
        connect(engine, &AccountLoginHelper::SignalNeedSetPassword, this, &AccountWindowMgr::ShowNeedSetPasswordDialog,
                Qt::UniqueConnection);
    }
    if (AgreePrivacyPolicyHelper::HasInstance())
        connect(AgreePrivacyPolicyHelper::GetInstance(), &AgreePrivacyPolicyHelper::signalShowAgreeDialog, this,
                &AccountWindowMgr::ShowAgreePrivacyPolicyDialog, Qt::UniqueConnection);
    if (CheckLoginInfoExpireHelper::HasInstance())
        connect(CheckLoginInfoExpireHelper::GetInstance(), &CheckLoginInfoExpireHelper::signalLoginInfoExpired, this,
                &AccountWindowMgr::ShowForceLogoutDialog, Qt::UniqueConnection);
}

// bSigningIn chooses the translated "Signing In" text; other waits show the window with an empty
// text.
void AccountWindowMgr::SlotShowProgress(QString caller, bool bSigningIn)
{
    if (bSigningIn)
        ShowLoginProgress(caller);
    else
        ShowProcessDialog(caller, QString());
}

void AccountWindowMgr::UninitModule()
{
    ZV_LOG(8, kTag, "AccountWindowMgr::UninitModule");
}

ProgressDialog* AccountWindowMgr::GetProgressDialog() const
{
    return m_pProgressDialog;
}

AgreePrivacyPolicyDialog* AccountWindowMgr::GetAgreePrivacyPolicyDialog() const
{
    return m_pAgreePrivacyPolicyDialog;
}

QWidget* AccountWindowMgr::GetRobotCheckDialog() const
{
    return m_pRobotCheckDialog;
}

QWidget* AccountWindowMgr::GetSetPasswordDialog() const
{
    return m_pSetPasswordDialog;
}

// Every window of this class pops the same way: centred, behind a mask that ignores clicks, and
// deleted by the pop service when its pop closes. The boolean result tells the caller that the pop
// was refused.
bool AccountWindowMgr::PopModal(QWidget* widget, const QString& popId)
{
    DATA_MODAL_INFO info;
    info.nPopType = kModalPopType;
    info.strPopId = popId;
    info.pWidget = widget;
    info.nMaskMode = 1;
    info.nAlignment = Qt::AlignCenter;
    info.bCloseOnMaskClick = false;
    // Because of this, no caller may keep a bare pointer to the widget after its pop ends.
    info.bDeleteOnClose = true;
    return modModalPop_PopWidget(info);
}

void AccountWindowMgr::ShowTextToast(const QString& text)
{
    ShowToastTip(text);
}

TextDialog* AccountWindowMgr::CreateTextDialog(bool bShowCancel)
{
    // The dialog is parented to the current top window from WindowLayerMgr. bShowCancel decides
    // whether a Cancel button exists, and the other flags are passed through as they stand.
    return new TextDialog(WindowLayerMgr::GetParentWindow(0, false), WindowLayerMgr::NeedModal(), QString(), true,
                          bShowCancel, QVariant(), true, false, false, false);
}

void AccountWindowMgr::ShowProcessDialog(const QString& caller, const QString& text)
{
    ZV_LOG(8, kTag, "{},id:{}", "AccountWindowMgr::ShowProcessDialog", caller);
    // In a hosted session (also the default when the setting is absent), no progress window is
    // made here; only focus goes to one that may already exist.
    const bool bHosted = PublicEnv::Instance()->GetBool(QStringLiteral("general.app_hosted_opened"), true);
    if (!bHosted) {
        // A window whose pop has ended is already on its way out (the pop service deletes it).
        if (m_pProgressDialog && !modModalPop_GetIfPopExistID(kModalPopType, PopId(kLoginProgressPopId))) {
            m_pProgressDialog->deleteLater();
            m_pProgressDialog.clear();
        }
        if (!m_pProgressDialog) {
            m_pProgressDialog = new ProgressDialog(nullptr);
            // Cancel is connected only when a window is created, so a reused window keeps a single
            // connection.
            connect(m_pProgressDialog, &ProgressDialog::Cancel, this, &AccountWindowMgr::SlotCancelLogin);
        }
        // The way out is offered afresh for every text: an answer that never comes must not hold the client,
        // so after a while the window offers Cancel.
        m_pProgressDialog->SetCancelBtnVisible(false);
        // The timer is found by object name instead of being stored. It lives and dies with the
        // dialog, and a new dialog gets a new timer.
        auto* timer = m_pProgressDialog->findChild<QTimer*>(QStringLiteral("LoginCancelTimer"));
        if (!timer) {
            timer = new QTimer(m_pProgressDialog);
            timer->setObjectName(QStringLiteral("LoginCancelTimer"));
            timer->setSingleShot(true);
            // The lambda holds a QPointer, so a timeout that comes after the dialog is gone does
            // nothing.
            QPointer<ProgressDialog> dialog = m_pProgressDialog;
            connect(timer, &QTimer::timeout, this, [dialog]() {
                if (dialog) {
                    ZV_LOG(8, kTag, "The progress window is still up, it offers Cancel.");
                    dialog->SetCancelBtnVisible(true);
                }
            });
        }
        // "account.progress_cancel_after_ms" lets a deployment (or a test) choose the wait.
        timer->start(qMax(0, PublicEnv::Instance()->GetInt(QStringLiteral("account.progress_cancel_after_ms"),
                                                           m_nLoginCancelDelayMs)));
        // The single-shot timer has just been restarted, so every new text gets the full wait
        // before Cancel appears. A negative setting is clamped to 0, which offers Cancel on the
        // next pass of the event loop.
        m_pProgressDialog->SetText(text);
        PopModal(m_pProgressDialog, PopId(kLoginProgressPopId));
    }
    // This also runs in hosted sessions, so a window left from before still takes the focus.
    if (m_pProgressDialog)
        m_pProgressDialog->setFocus();
}

void AccountWindowMgr::ShowLoginProgress(const QString& caller)
{
    // Sign-ins always show the same translated text.
    ShowProcessDialog(caller, TrKey(ZV_TRKEY_LIT("account", "Signing In")));
}

void AccountWindowMgr::SetLoginCancelDelay(int ms)
{
    // This is only the fallback: account.progress_cancel_after_ms in PublicEnv wins when it is
    // set. A new delay takes effect from the next ShowProcessDialog.
    m_nLoginCancelDelayMs = ms;
}

void AccountWindowMgr::SlotCancelLogin()
{
    AccountLoginHelper* engine = AccountLoginHelper::HasInstance() ? AccountLoginHelper::GetInstance() : nullptr;
    // The engine may be absent; the log then shows state -1.
    ZV_LOG(8, kTag, "AccountWindowMgr::SlotCancelLogin, state[{}].", engine ? engine->GetLoginState() : -1);
    // The window's attempt ends, whatever it was waiting for; a sign-on page still open for it is withdrawn.
    if (engine) {
        engine->CancelAttempt();
        engine->EndSsoAttempt();
    }
    // A join waiting for this login must not start after a later one.
    if (AccountUrlHelper::HasInstance())
        AccountUrlHelper::GetInstance()->ClearPendingUrl();
    // The window closes last, after the engine and the pending URL have been dealt with.
    CloseProcessDialog(QStringLiteral("AccountWindowMgr::SlotCancelLogin"));
}

void AccountWindowMgr::CloseProcessDialog(const QString& caller)
{
    ZV_LOG(8, kTag, "{},id:{}", "AccountWindowMgr::CloseProcessDialog", caller);
    // The close happens only while the progress pop exists, so the repeated calls from success,
    // failure, cancel and server errors do nothing once it is gone.
    if (modModalPop_GetIfPopExistID(kModalPopType, PopId(kLoginProgressPopId)))
        modModalPop_CloseMaskChild(kModalPopType, PopId(kLoginProgressPopId));
}

TextDialog* AccountWindowMgr::ShowModalTextDialogInMnd(const QString& objectName, const QString& title,
                                                       const QString& confirmText, const QString& cancelText,
                                                       const QString& text, const QString& popId)
{
    ZV_LOG(8, kTag, "{}:{}", "AccountWindowMgr::ShowModalTextDialogInMnd", popId);
    // A dialog with the same pop id that is already up wins. The nullptr tells the caller not to
    // attach its own handlers.
    if (modModalPop_GetIfPopExistID(kModalPopType, popId))
        return nullptr;

    TextDialog* dialog = CreateTextDialog(true);
    dialog->SetCtrlBtnVisible(false);
    dialog->setObjectName(objectName);
    dialog->SetConfirmText(confirmText);
    dialog->SetCancelText(cancelText);
    dialog->SetTitle(title, {});
    dialog->SetText(text);
    // Both buttons close every pop of kModalPopType, not just this one. Confirm handlers that
    // callers connect later run after this close.
    connect(dialog, &TextDialog::Cancel, this, &AccountWindowMgr::SlotCloseMndModal);
    connect(dialog, &TextDialog::Confirm, this, &AccountWindowMgr::SlotCloseMndModal);

    // guard.data() is null if the dialog was deleted while it was popped, so the caller never gets
    // a dangling pointer.
    QPointer<TextDialog> guard(dialog);
    if (!PopModal(dialog, popId))
        return nullptr;
    return guard.data();
}

void AccountWindowMgr::ShowForceLogoutDialog(int nCode)
{
    ZV_LOG(8, kTag, "Show Force Logout Dialog\xEF\xBC\x9AnCode[{}].", nCode);
    // Only one offline notice at a time; a further report while it is up is dropped.
    if (modModalPop_GetIfPopExistID(kModalPopType, PopId(kKickOffPopId)))
        return;

    const QString text = ConvertToTip(nCode);
    // An unknown code is logged, but the dialog still shows, with an empty body.
    if (text.isEmpty())
        ZV_LOG(4, kTag, "ShowForceLogoutDialog: no text for code[{}].", nCode);

    TextDialog* dialog = CreateTextDialog(false);
    dialog->setObjectName(QStringLiteral("ForceLogoutDialog"));
    dialog->SetCtrlBtnVisible(false);
    dialog->SetConfirmText(TrKey(ZV_TRKEY_LIT("common", "OK")));
    dialog->SetTitle(TrKey(ZV_TRKEY_LIT("common", "Offline Notification")), {});
    dialog->SetText(text);
    // There is no Cancel button, and Confirm closes only the kick-off pop, unlike the dialogs from
    // ShowModalTextDialogInMnd, which close every pop.
    connect(dialog, &TextDialog::Confirm, this, []() {
        if (modModalPop_GetIfPopExistID(kModalPopType, PopId(kKickOffPopId)))
            modModalPop_CloseMaskChild(kModalPopType, PopId(kKickOffPopId));
    });
    PopModal(dialog, PopId(kKickOffPopId));
}

void AccountWindowMgr::ShowSetUserNameDialog()
{
    TextDialog* dialog = ShowModalTextDialogInMnd(QStringLiteral("SetUserNameDialog"), TrKey(ZV_TRKEY_LIT("account", "Set Username")),
                                                  TrKey(ZV_TRKEY_LIT("ui_base", "Go to set")), TrKey(ZV_TRKEY_LIT("common", "Cancel")),
                                                  TrKey(ZV_TRKEY_LIT("account", "set user name tip")), PopId(kSetNamePopId));
    if (!dialog)
        return;
    // On Confirm, all pops close first, and then the user-name settings open.
    connect(dialog, &TextDialog::Confirm, this, []() { zv_router::configure_service::ModifyUserName(); });
}

void AccountWindowMgr::ShowNeedSetPasswordDialog(bool bEnterprise, bool bCancelLoginOnConfirm,
                                                 bool bResetLoginOnCancel)
{
    // Enterprise accounts get their own body text; the title and the buttons are the same.
    const QString body = bEnterprise ? TrKey(ZV_TRKEY_LIT("account", "enterprise need password")) : TrKey(ZV_TRKEY_LIT("account", "login need password"));
    TextDialog* dialog = ShowModalTextDialogInMnd(QStringLiteral("SetPasswordDialog"), TrKey(ZV_TRKEY_LIT("account", "set password")),
                                                  TrKey(ZV_TRKEY_LIT("ui_base", "Go to set")), TrKey(ZV_TRKEY_LIT("ui_business_unit", "Knew")), body,
                                                  PopId(kNeedSetPasswordPopId));
    if (!dialog)
        return;
    // With bCancelLoginOnConfirm, the pending login is cancelled in the SDK and the set-password
    // page is asked for; otherwise the page is asked for directly.
    if (bCancelLoginOnConfirm)
        connect(dialog, &TextDialog::Confirm, this, &AccountWindowMgr::SlotTwoFactorNeedSetPasswordDialogConfirm);
    else
        connect(dialog, &TextDialog::Confirm, this, &AccountWindowMgr::SignalShowSetPasswordPage);
    // With bResetLoginOnCancel, dismissing the dialog puts the engine's state back to none.
    if (bResetLoginOnCancel)
        connect(dialog, &TextDialog::Cancel, AccountLoginHelper::GetInstance(), &AccountLoginHelper::ResetStateToNone);
}

void AccountWindowMgr::ShowAgreePrivacyPolicyDialog(bool bChanged)
{
    // Closing every type-0 pop ends this one too; its widget is then already being deleted.
    if (m_pAgreePrivacyPolicyDialog && !modModalPop_GetIfPopExistID(kModalPopType, PopId(kAgreePrivacyPopId)))
        m_pAgreePrivacyPolicyDialog.clear();
    if (m_pAgreePrivacyPolicyDialog) {
        ZV_LOG(8, kTag, "{}, already show", "AccountWindowMgr::ShowAgreePrivacyPolicyDialog");
        return;
    }
    ZV_LOG(8, kTag, "AccountWindowMgr::ShowAgreePrivacyPolicyDialog:bChanged[{}].", bChanged);
    // It has no parent; WA_DeleteOnClose and the pop service end its life.
    auto* dialog = new AgreePrivacyPolicyDialog(bChanged, nullptr);
    m_pAgreePrivacyPolicyDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog asks to close through SignalCloseMask, which closes only its own pop.
    connect(dialog, &AgreePrivacyPolicyDialog::SignalCloseMask, this, []() {
        if (modModalPop_GetIfPopExistID(kModalPopType, PopId(kAgreePrivacyPopId)))
            modModalPop_CloseMaskChild(kModalPopType, PopId(kAgreePrivacyPopId));
    });
    PopModal(dialog, PopId(kAgreePrivacyPopId));
}

void AccountWindowMgr::ShowRobotCheckDialog(QString countryCode, QString phoneNumber, int type)
{
    // Only one robot check at a time; further requests are dropped while one is stored.
    if (m_pRobotCheckDialog) {
        ZV_LOG(8, kTag, "{}, already show", "AccountWindowMgr::ShowRobotCheckDialog");
        return;
    }
    // The number is personal data: only its presence is logged.
    ZV_LOG(8, kTag, "AccountWindowMgr::ShowRobotCheckDialog:type[{}],countryCode[{}],hasNumber[{}],inSetPassword[{}].",
           type, countryCode, !phoneNumber.isEmpty(), !m_pSetPasswordDialog.isNull());
    auto* dialog = new RobotCheckDialog(countryCode, phoneNumber, type, nullptr);
    m_pRobotCheckDialog = dialog;
    // Connected before showing: a refused pop deletes the dialog at once.
    if (auto* setPassword = qobject_cast<SetPasswordDialog*>(m_pSetPasswordDialog.data())) {
        connect(dialog, &RobotCheckDialog::SignalCloseModal, this, &AccountWindowMgr::SlotCloseSetPasswordModal);
        setPassword->ShowWidgetInMask(dialog);
    } else {
        connect(dialog, &RobotCheckDialog::SignalCloseModal, this, &AccountWindowMgr::SlotCloseMndModal);
        PopModal(dialog, PopId(kRobotCheckPopId));
    }
}

void AccountWindowMgr::ShowSetPasswordDialog()
{
    ZV_LOG(8, kTag, "AccountWindowMgr::ShowSetPasswordDialog:exists[{}].", !m_pSetPasswordDialog.isNull());
    // An existing dialog is reused, and it is brought to the front either way.
    if (!m_pSetPasswordDialog)
        m_pSetPasswordDialog = new SetPasswordDialog();
    WindowLayerMgr::SetForegroundWidget(m_pSetPasswordDialog);
}

QWidget* AccountWindowMgr::CreateHomeWindow()
{
    ZV_LOG(8, kTag, "AccountWindowMgr::CreateHomeWindow");
    // The home window is a child of the main window widget from main_pannel.
    return new HomeWindow(zv_router::main_pannel::GetMainWindowWidget());
}

QWidget* AccountWindowMgr::CreateEnterpriseSelectionPopWidget(QWidget* parent)
{
    ZV_LOG(8, kTag, "{}", "AccountWindowMgr::CreateEnterpriseSelectionPopWidget");
    return new EnterpriseSelectionPopWidget(parent);
}

void AccountWindowMgr::SlotLoginFailed(int nCode)
{
    ZV_LOG(8, kTag, "AccountWindowMgr::SlotLoginFailed:nCode[{}].", nCode);
    // The progress window closes for every failure code before the result is shown.
    CloseProcessDialog(QStringLiteral("AccountLoginHelper::SignalLoginFailed"));
    // Two codes get dialogs: a missing account offers registration, and a needed password shows
    // the set-password notice. Every other code becomes a toast.
    switch (nCode) {
    case kAccountNotExistCode: {
        TextDialog* dialog = ShowModalTextDialogInMnd(
            QStringLiteral("AccountNotExistDialog"), TrKey(ZV_TRKEY_LIT("common", "Tip")), TrKey(ZV_TRKEY_LIT("account", "Go to registration")),
            TrKey(ZV_TRKEY_LIT("common", "Cancel")), TrKey(ZV_TRKEY_LIT("ui_base", "This Account does not exist")), PopId(kAccountNotExistPopId));
        if (dialog)
            connect(dialog, &TextDialog::Confirm, Account::GetInstance(), &Account::SlotJumpToRegister);
        break;
    }
    case kNeedSetPasswordCode:
        // A personal account: Confirm only asks for the set-password page, and Cancel leaves the
        // engine state alone.
        ShowNeedSetPasswordDialog(false, false, false);
        break;
    default:
        ShowLoginFailedTip(nCode);
        break;
    }
}

void AccountWindowMgr::ShowLoginFailedTip(int nCode)
{
    // A success code that reaches this point shows nothing.
    if (nCode == vorn::kSuccessCode)
        return;
    QString text = ConvertToTip(nCode);
    if (text.isEmpty()) {
        // An unknown code gets the generic text with the code appended; code 123 gives the
        // translated "Signin Failed" followed by "(123)".
        text = TrKey(ZV_TRKEY_LIT("account", "Signin Failed")) + QStringLiteral("(%1)").arg(nCode);
    } else if (nCode == kOperationFrequentCode) {
        text = WithLockTime(text);
    }
    ShowTextToast(text);
}

void AccountWindowMgr::SlotShowSendMobileLoginVerifyCodeFailedTip(int nCode)
{
    ZV_LOG(8, kTag, "AccountWindowMgr::SlotShowSendMobileLoginVerifyCodeFailedTip:nCode[{}].", nCode);
    QString text = ConvertToTip(nCode);
    if (text.isEmpty()) {
        text = TrKey(ZV_TRKEY_LIT("account", "Failed to get verification code"));
        // Zero or negative codes get no number here, whereas an unknown sign-in failure always
        // gets one.
        if (nCode > 0)
            text += QStringLiteral("(%1)").arg(nCode);
    } else if (nCode == kOperationFrequentCode) {
        // The service refuses code requests that come too often with the same code as sign-ins.
        text = WithLockTime(text);
    }
    ShowTextToast(text);
}

void AccountWindowMgr::SlotLoginSuccessed()
{
    // Success only closes the progress window; the pages react to the engine themselves.
    CloseProcessDialog(QStringLiteral("AccountWindowMgr::SlotLoginSuccessed"));
}

void AccountWindowMgr::SlotShowServerErrorTip()
{
    CloseProcessDialog(QStringLiteral("AccountWindowMgr::SlotShowServerErrorTip"));
    // The progress window closes first, so the toast is not the only thing left after a failed
    // connection.
    ShowToastTip(TrKey(ZV_TRKEY_LIT("ui_base", "Unable to connect to the server, check the server configuration or try again later")));
}

void AccountWindowMgr::SlotCloseMndModal()
{
    // Closes every pop of kModalPopType at once, not only the one that asked.
    modModalPop_CloseAllWidget(kModalPopType);
}

void AccountWindowMgr::SlotCloseSetPasswordModal()
{
    // Clears what the set-password dialog shows in its own mask, such as a robot check; nothing
    // happens once that dialog is gone.
    if (m_pSetPasswordDialog)
        CCommonMaskWindowProxy::CloseAllMaskWidget(m_pSetPasswordDialog);
}

void AccountWindowMgr::SlotTwoFactorNeedSetPasswordDialogConfirm()
{
    ZV_LOG(8, kTag, "CancelLogin");
    // The SDK cancel is started, and its result goes to OnCancelLoginFinished.
    StartSdkCall(this, &AccountWindowMgr::OnCancelLoginFinished,
                 [](auto done) { vorn::grand_account::CancelLogin(done); });
    // The set-password page does not wait for the SDK.
    emit SignalShowSetPasswordPage();
}


void AccountWindowMgr::OnCancelLoginFinished(int32_t nCode, std::string message)
{
    // The result is only logged; a failed cancel changes nothing in the windows.
    ZV_LOG(8, kTag, "CancelLogin done[{} {}].", nCode, message);
}
