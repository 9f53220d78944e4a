/*
 * Exercises AccountWindowMgr, the singleton that raises login prompts, the progress window and
 * failure toasts as modal pops on index 0. The pops run against a WindowFixture built once for the
 * whole test object and reset before every slot. Tests look windows up by pop id, count visible
 * widgets by object name, and read the toasts and log lines the fixture records. Engine paths go
 * through AccountLoginHelper and the fixture's backend, whose answers can be held and released, so
 * a login can be left pending on purpose. Closed windows are checked only after Settle, which is
 * when their QPointers have cleared.
 */
#include "SignedIn.h"
#include "WindowFixture.h"
#include "vorn/Operations.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"
#include "windows/AgreePrivacyPolicyDialog.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/dialog/ProgressDialog.h"
#include "ui_base/dialog/TextDialog.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalMaskWidget.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/toast/ToastTip.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/TopWindowProvider.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/configure_service.h"
#include "zv_router/StandIns.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QtTest>
#include <QWidget>

namespace {

// One entry per prompt. Raise maps each entry to the call that brings it up, so data rows can
// store the prompt as an int.
enum Prompt { ForceLogout, SetUserName, NeedSetPassword, AccountNotExist, Agreement, Progress };

void Raise(Prompt prompt)
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    switch (prompt) {
    case ForceLogout:
        mgr->ShowForceLogoutDialog(902109);
        break;
    case SetUserName:
        mgr->ShowSetUserNameDialog();
        break;
    case NeedSetPassword:
        mgr->ShowNeedSetPasswordDialog(false, false, false);
        break;
    case AccountNotExist:
        // The account-not-exist dialog is reached through a failed login with 901003, as
        // accountNotExistTwice also shows.
        mgr->SlotLoginFailed(901003);
        break;
    case Agreement:
        mgr->ShowAgreePrivacyPolicyDialog(false);
        break;
    case Progress:
        mgr->ShowLoginProgress(QStringLiteral("tst"));
        break;
    }
}

// The widget sits on the host's mask, in its middle.
void VerifyCentredOnMask(QWidget* widget, QWidget* host)
{
    // The widget must be a direct child of the host's mask, and its centre must lie within 2 px
    // (Manhattan) of the mask's centre. An offset of (1,1) passes and (2,1) fails. QTRY because
    // placement may follow a layout pass.
    ModalMaskWidget* mask = ModalMaskWidget::FindOn(host);
    QVERIFY(mask);
    QCOMPARE(widget->parentWidget(), static_cast<QWidget*>(mask));
    QTRY_VERIFY((widget->geometry().center() - mask->rect().center()).manhattanLength() <= 2);
}

} // namespace

class tst_AccountWindowMgr : public QObject
{
    Q_OBJECT

private slots:
    // The fixture is made once for all slots, and init only resets it.
    void initTestCase() { m_env.reset(new testsupport::WindowFixture); }
    void cleanupTestCase() { m_env.reset(); }
    void init() { m_env->Reset(); }

    void onePromptPerPopId_data();
    void onePromptPerPopId();
    void progressWindow();
    void progressAfterCloseInSameTurn();
    void stuckLoginCanBeCancelled();
    void appHostedOpened_data();
    void appHostedOpened();
    void accountNotExistTwice();
    void loginFailedSuccessShowsNothing();
    void loginFailedTip_data();
    void loginFailedTip();
    void verifyCodeFailedTip_data();
    void verifyCodeFailedTip();
    void setUserNamePrompt_data();
    void setUserNamePrompt();
    void needSetPasswordPrompt_data();
    void needSetPasswordPrompt();
    void forceLogoutNotice();
    void engineSignals();
    void agreementDialogClosesOnAgree();

private:
    QScopedPointer<testsupport::WindowFixture> m_env;
};

void tst_AccountWindowMgr::onePromptPerPopId_data()
{
    QTest::addColumn<int>("prompt");
    QTest::addColumn<QString>("popId");
    QTest::addColumn<QString>("objectName");

    QTest::newRow("forced logout") << int(ForceLogout) << "KickOffDialog" << "ForceLogoutDialog";
    QTest::newRow("set user name") << int(SetUserName) << "SetNameDialog" << "SetUserNameDialog";
    QTest::newRow("need password") << int(NeedSetPassword) << "NeedSetPasswordDialog" << "SetPasswordDialog";
    QTest::newRow("account not exist") << int(AccountNotExist) << "AccountNotExistDialog" << "AccountNotExistDialog";
    QTest::newRow("agreement") << int(Agreement) << "AgreePrivacy" << "MessageDialog";
    QTest::newRow("progress") << int(Progress) << "LoginProgress" << "ProgressDialog";
}

void tst_AccountWindowMgr::onePromptPerPopId()
{
    QFETCH(int, prompt);
    QFETCH(QString, popId);
    QFETCH(QString, objectName);

    Raise(Prompt(prompt));
    QWidget* first = modModalPop_GetPopWidget(0, popId);
    QVERIFY(first);
    QCOMPARE(first->objectName(), objectName);

    // Raising the same prompt again must reuse the first widget. Settle lets any second widget the
    // repeat might have queued appear before the pop ids and visible widgets are counted.
    Raise(Prompt(prompt));
    testsupport::WindowFixture::Settle();
    QCOMPARE(modModalPop_GetPopWidget(0, popId), first);
    QCOMPARE(ModalPopMgr::GetInstance()->PopIds(0), QStringList{popId});
    QCOMPARE(testsupport::WindowFixture::CountVisible(objectName), 1);
    VerifyCentredOnMask(first, m_env->Host());
}

void tst_AccountWindowMgr::progressWindow()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    mgr->ShowProcessDialog(QStringLiteral("tst"), QStringLiteral("First step"));
    QPointer<ProgressDialog> dialog = mgr->GetProgressDialog();
    QVERIFY(dialog);
    QCOMPARE(testsupport::WindowFixture::PopWidget("LoginProgress"), static_cast<QWidget*>(dialog.data()));
    QCOMPARE(dialog->Text(), QStringLiteral("First step"));
    // The cancel button stays hidden until the cancel delay has passed.
    QVERIFY(!dialog->CancelButton()->isVisible());
    VerifyCentredOnMask(dialog, m_env->Host());

    // A second request while it is up only replaces the text.
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    QCOMPARE(mgr->GetProgressDialog(), dialog.data());
    QCOMPARE(dialog->Text(), QStringLiteral("Signing in..."));
    // The log line names the id of the first caller, not the second.
    QVERIFY(m_env->HasLogLine(QStringLiteral("AccountWindowMgr: AccountWindowMgr::ShowProcessDialog,id:tst")));

    // Closing drops the pop id at once. The dialog object and the manager's pointer to it clear
    // only after Settle.
    mgr->CloseProcessDialog(QStringLiteral("closer"));
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    QVERIFY(m_env->HasLogLine(QStringLiteral("AccountWindowMgr: AccountWindowMgr::CloseProcessDialog,id:closer")));
    testsupport::WindowFixture::Settle();
    QVERIFY(!dialog);
    QVERIFY(!mgr->GetProgressDialog());
}

void tst_AccountWindowMgr::progressAfterCloseInSameTurn()
{
    // A failed login followed at once by a new one must still leave a progress window up.
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    // 900200 shows nothing of its own but still closes the progress window.
    mgr->SlotLoginFailed(900200);
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    // Settle lets the first window's close finish, and the window opened afterwards must survive
    // it.
    testsupport::WindowFixture::Settle();
    QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    QVERIFY(mgr->GetProgressDialog());
    QVERIFY(mgr->GetProgressDialog()->isVisible());
}

void tst_AccountWindowMgr::stuckLoginCanBeCancelled()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    // A delay of 50 ms lets the QTRY below see the cancel button within its timeout.
    mgr->SetLoginCancelDelay(50);
    // Accepts the privacy agreement first, so Login goes on to the backend.
    testsupport::AgreePrivacy();
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // Later mode holds the Login answer until ReleasePending, so the engine stays mid-login.
    m_env->Backend().SetMode(QStringLiteral("Login"), vorn::ScriptedBackend::AnswerMode::Later);
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    QPointer<ProgressDialog> dialog = mgr->GetProgressDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->CancelButton()->isVisible());

    // The answer never comes: after the delay the window offers a way out.
    QTRY_VERIFY(dialog->CancelButton()->isVisible());
    QCOMPARE(dialog->CancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    // Cancel returns the engine to none at once. The backend's CancelLogin follows asynchronously,
    // hence the QTRY.
    QVERIFY(engine->IsNone());
    QTRY_COMPARE(m_env->Backend().CallCount(QStringLiteral("CancelLogin")), 1);
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    // A new login is taken, and its window starts without the button again.
    m_env->Backend().ReleasePending(QStringLiteral("Login"));
    testsupport::WindowFixture::Settle();
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    QVERIFY(mgr->GetProgressDialog());
    QVERIFY(!mgr->GetProgressDialog()->CancelButton()->isVisible());
    // Releases the second held answer, so nothing stays pending after the slot.
    m_env->Backend().ReleasePending(QStringLiteral("Login"));
}

void tst_AccountWindowMgr::appHostedOpened_data()
{
    QTest::addColumn<bool>("hosted");
    QTest::newRow("hosted") << true;
    QTest::newRow("not hosted") << false;
}

void tst_AccountWindowMgr::appHostedOpened()
{
    QFETCH(bool, hosted);
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), hosted);
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    // With general.app_hosted_opened true, no progress window and no pop are made.
    QCOMPARE(modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")), !hosted);
    QCOMPARE(mgr->GetProgressDialog() != nullptr, !hosted);

    // A window put up before the switch changed is still closed.
    PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), true);
    // While hosted, ShowProcessDialog leaves the open window's text as it was, and
    // CloseProcessDialog still closes it.
    mgr->ShowProcessDialog(QStringLiteral("tst"), QStringLiteral("ignored"));
    QCOMPARE(mgr->GetProgressDialog()->Text(), QStringLiteral("Signing in..."));
    mgr->CloseProcessDialog(QStringLiteral("tst"));
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
}

void tst_AccountWindowMgr::accountNotExistTwice()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    for (int i = 0; i < 2; ++i) {
        mgr->ShowLoginProgress(QStringLiteral("tst"));
        mgr->SlotLoginFailed(901003);
        QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    }
    testsupport::WindowFixture::Settle();
    // Two failures with 901003 leave one dialog, one pop id and no toast.
    QCOMPARE(ModalPopMgr::GetInstance()->PopIds(0), QStringList{QStringLiteral("AccountNotExistDialog")});
    QCOMPARE(testsupport::WindowFixture::CountVisible(QStringLiteral("AccountNotExistDialog")), 1);
    QVERIFY(testsupport::WindowFixture::Toasts().isEmpty());

    auto* dialog = qobject_cast<TextDialog*>(testsupport::WindowFixture::PopWidget("AccountNotExistDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->Title(), QStringLiteral("Tip"));
    // The body is the host text of the code from ConvertToTip.
    QCOMPARE(dialog->Text(), ConvertToTip(901003));
    QCOMPARE(dialog->ConfirmButton()->text(), QStringLiteral("Sign up"));
    QCOMPARE(dialog->CancelButton()->text(), QStringLiteral("Cancel"));

    dialog->ConfirmButton()->click();
    // Confirming opens the configure_service Register URL and closes the dialog.
    QTRY_COMPARE(m_env->OpenedUrls(), QList<QUrl>{zv_router::configure_service::Register()});
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("AccountNotExistDialog")));
}

void tst_AccountWindowMgr::loginFailedSuccessShowsNothing()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    mgr->SlotLoginFailed(900200);
    testsupport::WindowFixture::Settle();
    // 900200 closes the progress window and leaves neither a pop nor a toast.
    QVERIFY(ModalPopMgr::GetInstance()->PopIds(0).isEmpty());
    QVERIFY(testsupport::WindowFixture::Toasts().isEmpty());
}

void tst_AccountWindowMgr::loginFailedTip_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected"); // empty: the host's text of the code

    // Codes without host text fall back to "Sign-in failed(code)", negative ones included. An
    // empty expected value means the host text is used, with %1 replaced.
    QTest::newRow("no host text") << 123456 << "Sign-in failed(123456)";
    QTest::newRow("negative code") << -7 << "Sign-in failed(-7)";
    QTest::newRow("host text") << 901000 << QString();
    QTest::newRow("locked") << 901025 << QString();
}

void tst_AccountWindowMgr::loginFailedTip()
{
    QFETCH(int, code);
    QFETCH(QString, expected);

    vorn::grand_account::OperationFrequentInfo info;
    // A 5-minute lock is reported first, so GetLockTimeText has a value for any %1 in the host
    // text, as for 901025. The expected text is then built the same way.
    info.lockTime = 5;
    info.timeUnit = vorn::grand_account::TIME_UNIT_MINUTE;
    AccountLoginHelper::GetInstance()->OnLoginFailedByOperationFrequent(info);
    if (expected.isEmpty()) {
        expected = ConvertToTip(code);
        QVERIFY(!expected.isEmpty());
        expected.replace(QStringLiteral("%1"), AccountLoginHelper::GetInstance()->GetLockTimeText());
    }

    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    mgr->SlotLoginFailed(code);

    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    const QList<_ShowTipInfo> toasts = testsupport::WindowFixture::Toasts();
    // Exactly one toast, carrying text only: code 0, shown, duration 0 and tip type 2. The failure
    // also closes the progress window.
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().strText, expected);
    QVERIFY(!toasts.first().strText.contains(QStringLiteral("%1")));
    QCOMPARE(toasts.first().nTipCode, 0);
    QCOMPARE(toasts.first().bShow, true);
    QCOMPARE(toasts.first().nDurationMs, 0);
    QCOMPARE(toasts.first().nTipType, 2);
}

void tst_AccountWindowMgr::verifyCodeFailedTip_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected"); // empty: the host's text of the code

    // Zero and negative codes without text give the plain message. A positive code without text
    // adds it in brackets, as in "(777)".
    QTest::newRow("zero") << 0 << "Failed to get verification code";
    QTest::newRow("negative without text") << -3 << "Failed to get verification code";
    QTest::newRow("positive without text") << 777 << "Failed to get verification code(777)";
    QTest::newRow("host text") << 131175 << QString();
    QTest::newRow("too frequent") << 901025 << QString();
}

void tst_AccountWindowMgr::verifyCodeFailedTip()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    vorn::grand_account::OperationFrequentInfo info;
    // A 7-minute lock fills any %1 in the host text.
    info.lockTime = 7;
    info.timeUnit = vorn::grand_account::TIME_UNIT_MINUTE;
    AccountLoginHelper::GetInstance()->OnLoginFailedByOperationFrequent(info);
    if (expected.isEmpty())
        expected = ConvertToTip(code).replace(QStringLiteral("%1"), AccountLoginHelper::GetInstance()->GetLockTimeText());

    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    mgr->SlotShowSendMobileLoginVerifyCodeFailedTip(code);

    // The progress window belongs to the login, not to the code request.
    QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    const QList<_ShowTipInfo> toasts = testsupport::WindowFixture::Toasts();
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().strText, expected);
    QVERIFY(!toasts.first().strText.contains(QStringLiteral("%1")));
    QCOMPARE(toasts.first().nTipType, 2);
}

void tst_AccountWindowMgr::setUserNamePrompt_data()
{
    QTest::addColumn<int>("key");
    // Return and the keypad Enter must both confirm the dialog.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_AccountWindowMgr::setUserNamePrompt()
{
    QFETCH(int, key);
    AccountWindowMgr::GetInstance()->ShowSetUserNameDialog();
    auto* dialog = qobject_cast<TextDialog*>(testsupport::WindowFixture::PopWidget("SetNameDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("SetUserNameDialog"));
    QCOMPARE(dialog->Title(), QStringLiteral("Set user name"));
    QCOMPARE(dialog->Text(), QStringLiteral("Set a user name so that other participants know who you are."));
    QCOMPARE(dialog->CancelButton()->objectName(), QStringLiteral("Light"));
    QCOMPARE(dialog->CancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog->ConfirmButton()->objectName(), QStringLiteral("Dark"));
    QCOMPARE(dialog->ConfirmButton()->text(), zvTranslateMgr::Tr(QStringLiteral("ui_base.Go to set")));
    QVERIFY(dialog->CancelButton()->isVisible());
    // No title-bar control box is shown, so the dialog can only be left through its buttons or
    // keys.
    QVERIFY(!dialog->TitleBar()->BtnCtrlBox()->isVisible());

    QTest::keyClick(dialog, Qt::Key(key));
    // Confirming calls configure_service.ModifyUserName once, as counted by StandIns, and closes
    // the dialog.
    QCOMPARE(zv_router::StandIns::Instance().CallCount(QStringLiteral("configure_service.ModifyUserName")), 1);
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("SetNameDialog")));
}

void tst_AccountWindowMgr::needSetPasswordPrompt_data()
{
    QTest::addColumn<bool>("enterprise");
    QTest::addColumn<bool>("cancelLoginOnConfirm");
    QTest::addColumn<bool>("resetLoginOnCancel");
    QTest::addColumn<bool>("confirm");

    // enterprise picks the text. cancelLoginOnConfirm makes confirming cancel the login, and
    // resetLoginOnCancel makes cancelling reset the engine.
    QTest::newRow("login failure, confirm") << false << false << false << true;
    QTest::newRow("login failure, cancel") << false << false << false << false;
    QTest::newRow("two-factor, confirm cancels login") << true << true << false << true;
    QTest::newRow("two-factor, cancel keeps login") << true << true << false << false;
    QTest::newRow("logged in, confirm") << true << false << true << true;
    QTest::newRow("logged in, cancel resets") << true << false << true << false;
}

void tst_AccountWindowMgr::needSetPasswordPrompt()
{
    QFETCH(bool, enterprise);
    QFETCH(bool, cancelLoginOnConfirm);
    QFETCH(bool, resetLoginOnCancel);
    QFETCH(bool, confirm);

    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    QSignalSpy pageSpy(mgr, &AccountWindowMgr::SignalShowSetPasswordPage);
    mgr->ShowNeedSetPasswordDialog(enterprise, cancelLoginOnConfirm, resetLoginOnCancel);
    auto* dialog = qobject_cast<TextDialog*>(testsupport::WindowFixture::PopWidget("NeedSetPasswordDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("SetPasswordDialog"));
    QCOMPARE(dialog->Title(), QStringLiteral("Set password"));
    QCOMPARE(dialog->Text(), enterprise
                                 ? QStringLiteral("Your enterprise requires a password for this account. Set one to continue.")
                                 : QStringLiteral("A password must be set for this account before you can sign in with it."));
    QCOMPARE(dialog->CancelButton()->text(), zvTranslateMgr::Tr(QStringLiteral("ui_business_unit.Knew")));

    (confirm ? dialog->ConfirmButton() : dialog->CancelButton())->click();
    // The page opens at once, without waiting for the SDK.
    QCOMPARE(pageSpy.count(), confirm ? 1 : 0);
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("NeedSetPasswordDialog")));

    // CancelLogin is expected only for confirm with cancelLoginOnConfirm. For example, the
    // "two-factor, confirm cancels login" row expects one call and its cancel row none.
    const bool expectCancelLogin = confirm && cancelLoginOnConfirm;
    // The done line is logged when the backend answers, so QTRY waits for it before the count is
    // read.
    if (expectCancelLogin)
        QTRY_VERIFY(m_env->HasLogLine(QStringLiteral("AccountWindowMgr: CancelLogin done[900200 ].")));
    testsupport::WindowFixture::Settle();
    QCOMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::CancelLogin)), expectCancelLogin ? 1 : 0);
    // The reset line is expected only for cancel with resetLoginOnCancel, which is the "logged in,
    // cancel resets" row.
    QCOMPARE(m_env->HasLogLine(QStringLiteral("AccountLoginHelper: User none,old m_stateCurrent[0].")),
             !confirm && resetLoginOnCancel);
}

void tst_AccountWindowMgr::forceLogoutNotice()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    mgr->ShowForceLogoutDialog(902109);
    // The expected line holds a full-width colon, U+FF1A, and is matched exactly.
    QVERIFY(m_env->HasLogLine(QStringLiteral("AccountWindowMgr: Show Force Logout Dialog\uFF1AnCode[902109].")));
    auto* dialog = qobject_cast<TextDialog*>(testsupport::WindowFixture::PopWidget("KickOffDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->Title(), zvTranslateMgr::Tr(QStringLiteral("common.Offline Notification")));
    QCOMPARE(dialog->Text(), ConvertToTip(902109));
    QCOMPARE(dialog->ConfirmButton()->text(), zvTranslateMgr::Tr(QStringLiteral("common.OK")));
    QVERIFY(!dialog->CancelButton()->isVisible());

    // Escape is no way out: the notice has to be acknowledged.
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Escape leaves the pop registered, while Return closes it.
    QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("KickOffDialog")));
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("KickOffDialog")));
}

void tst_AccountWindowMgr::engineSignals()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    mgr->InitModule();
    mgr->InitModule(); // a second start must not double every toast
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();

    // Each signal below must add exactly one toast or none, so a doubled connection would show as
    // a wrong count.
    mgr->ShowLoginProgress(QStringLiteral("tst"));
    // A successful relogin closes the window without a toast.
    emit engine->SignalReloginSuccessed();
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    QVERIFY(testsupport::WindowFixture::Toasts().isEmpty());

    mgr->ShowLoginProgress(QStringLiteral("tst"));
    // A scanned server error closes the window and toasts the server-connection text.
    emit engine->SignalScannedServerError();
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
    QCOMPARE(testsupport::WindowFixture::Toasts().size(), 1);
    QCOMPARE(testsupport::WindowFixture::Toasts().last().strText,
             zvTranslateMgr::Tr(QStringLiteral(
                 "ui_base.Unable to connect to the server, check the server configuration or try again later")));

    // Engine failure signals follow the same text rules as the slots: 123456 has no host text, and
    // code 0 gives the plain message.
    emit engine->SignalLoginFailed(123456);
    QCOMPARE(testsupport::WindowFixture::Toasts().size(), 2);
    QCOMPARE(testsupport::WindowFixture::Toasts().last().strText, QStringLiteral("Sign-in failed(123456)"));

    emit engine->SignalSendVerifyCodeFailed(0);
    QCOMPARE(testsupport::WindowFixture::Toasts().size(), 3);
    QCOMPARE(testsupport::WindowFixture::Toasts().last().strText, QStringLiteral("Failed to get verification code"));
}

void tst_AccountWindowMgr::agreementDialogClosesOnAgree()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    // With true, the dialog reports IsChanged and deletes itself on close.
    mgr->ShowAgreePrivacyPolicyDialog(true);
    QPointer<AgreePrivacyPolicyDialog> dialog = mgr->GetAgreePrivacyPolicyDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->IsChanged());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));

    // SignalCloseMask drops the pop id at once. The object and the manager's pointer go after
    // Settle.
    emit dialog->SignalCloseMask();
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
    testsupport::WindowFixture::Settle();
    QVERIFY(!dialog);
    QVERIFY(!mgr->GetAgreePrivacyPolicyDialog());

    // A later call with false makes a new dialog whose IsChanged is false.
    mgr->ShowAgreePrivacyPolicyDialog(false);
    QVERIFY(mgr->GetAgreePrivacyPolicyDialog());
    QVERIFY(!mgr->GetAgreePrivacyPolicyDialog()->IsChanged());
}

// Creates the QApplication and runs each private slot in order, with init around each and
// initTestCase and cleanupTestCase around all of them.
QTEST_MAIN(tst_AccountWindowMgr)
#include "tst_accountwindowmgr.moc"
