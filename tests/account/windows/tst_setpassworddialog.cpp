/*
 * Qt Test cases for the set-password dialog and its frame. They cover the password rules and the
 * bullets that show them, phone masking, the send-to label, the keyboard-driven code and save
 * flow, refused saves, closing on logout, the dialog's own mask, and the window manager's single
 * instance. One AccountTestEnv is built for the whole run and reset before each case. Cases script
 * the fake SDK through Sdk() (payloads, answers, call counts and last arguments) and set the
 * engine's user name through Engine(). They then read the frame's widgets by object name.
 */
#include "AccountTestEnv.h"
#include "vorn/Operations.h"
#include "EventLoop.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "plugin/AccountImpl.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "view/LoginVerifyCodeBtn.h"
#include "windows/AccountWindowMgr.h"
#include "windows/SetPasswordDialog.h"
#include "windows/SetPasswordFrame.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/CCommonMaskWindowProxy.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/network/CNetWorkValidSync.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/account.h"
#include "zv_router/StandIns.h"

#include <QPointer>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <string>

namespace {

const char* const kNewPassword = "Secret!pw9";

// Non-owning pointers to the frame's child widgets; each is null if no child has that object name.
struct FrameParts
{
    LineEdit* codeEdit = nullptr;
    SafePasswordEdit* passwordEdit = nullptr;
    zvPushButton* nextBtn = nullptr;
    zvLabel* sendToLbl = nullptr;
    QList<zvLabel*> bullets;
};

// Looks the widgets up by object name, so the result is only valid while the frame lives. Cases
// assume the three "PointLbl" bullets come back in rule order: length, mix, charset.
FrameParts PartsOf(SetPasswordFrame* frame)
{
    FrameParts parts;
    parts.codeEdit = frame->findChild<LineEdit*>(QStringLiteral("Edit"));
    parts.passwordEdit = frame->findChild<SafePasswordEdit*>(QStringLiteral("PasswordEdit"));
    parts.nextBtn = frame->findChild<zvPushButton*>(QStringLiteral("Dark"));
    parts.sendToLbl = frame->findChild<zvLabel*>(QStringLiteral("VerifyCodeWillSendTo"));
    parts.bullets = frame->findChildren<zvLabel*>(QStringLiteral("PointLbl"));
    return parts;
}

// Reads the dynamic "Pass" property the frame sets on a bullet; the cases expect "yes" or "no".
QString PassOf(const zvLabel* bullet)
{
    return bullet->property("Pass").toString();
}

} // namespace


namespace {

// Dialog cases start with the plugin's catalogue in English and its router interface registered.
testsupport::AccountTestEnv::Options DialogOptions()
{
    testsupport::AccountTestEnv::Options options;
    options.pluginCatalogue = true;
    options.routerInterface = true;
    return options;
}

} // namespace

class tst_SetPasswordDialog : public QObject
{
    Q_OBJECT

private slots:
    // The environment is built once for the run; init() calls SetUp before each case, so scripted
    // payloads, call counts and the user name start fresh.
    void initTestCase() { m_env.reset(new testsupport::AccountTestEnv(DialogOptions())); }
    void cleanupTestCase() { m_env.reset(); }
    void init() { m_env->SetUp(); }

    void passwordRules_data();
    void passwordRules();
    void maskPhone_data();
    void maskPhone();
    void sendToText_data();
    void sendToText();
    void sendToTextWhenLogged();
    void codeStepAndSave_data();
    void codeStepAndSave();
    void returnWithEmptyCodeDoesNothing();
    void failedSaveKeepsStep();
    void closesOnLogout();
    void showsWidgetInOwnMask();
    void windowManagerKeepsOneDialog();

private:
    // Owns the environment; cleanupTestCase resets it, and so does destruction.
    QScopedPointer<testsupport::AccountTestEnv> m_env;
};

void tst_SetPasswordDialog::passwordRules_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("length");
    QTest::addColumn<bool>("mix");
    QTest::addColumn<bool>("charset");

    // The columns are the length, mix and charset results in that order. A single kind of
    // character passes length and charset but fails mix.
    QTest::newRow("eight letters") << "abcdefgh" << true << false << true;
    QTest::newRow("eight digits") << "12345678" << true << false << true;
    QTest::newRow("eight symbols") << "~!@#$%^&" << true << false << true;
    QTest::newRow("letters and digits") << "abcd1234" << true << true << true;
    QTest::newRow("letters and symbols") << "abcd!?*&" << true << true << true;
    QTest::newRow("seven mixed") << "abc1234" << false << true << true;
    // 63 'a' plus "1" is exactly 64 characters and still passes length; the next row, at 65, fails
    // it.
    QTest::newRow("64 mixed") << QString(63, QLatin1Char('a')) + "1" << true << true << true;
    QTest::newRow("65 mixed") << QString(64, QLatin1Char('a')) + "1" << false << true << true;
    QTest::newRow("with blank") << "abcd 1234" << true << true << false;
    QTest::newRow("leading underscore") << "_abcd1234" << true << true << false;
    QTest::newRow("leading blank") << " abcd1234" << true << false << false;
    QTest::newRow("other symbol") << "abcd-1234" << true << true << false;
    QTest::newRow("non-ascii letter") << "abcdé1234" << true << true << false;
    // An empty password fails all three rules, so every bullet shows "no" and the button stays
    // disabled.
    QTest::newRow("empty") << "" << false << false << false;
}

// The rules, and what the frame shows for them in the password step.
void tst_SetPasswordDialog::passwordRules()
{
    QFETCH(QString, password);
    QFETCH(bool, length);
    QFETCH(bool, mix);
    QFETCH(bool, charset);

    // Same order as the bullets, so index i of this vector is compared with bullet i below.
    const QVector<bool> expected{length, mix, charset};
    QCOMPARE(SetPasswordFrame::CheckPasswordRules(password), expected);

    SetPasswordFrame frame;
    const FrameParts parts = PartsOf(&frame);
    QCOMPARE(parts.bullets.size(), 3);
    frame.ShowPasswordStep();
    // Setting "x" first makes the next setText a real change even for the empty row. The bullets
    // are then refreshed from the row's password rather than left as they were.
    parts.passwordEdit->setText(QStringLiteral("x"));
    parts.passwordEdit->setText(password);
    for (int rule = 0; rule < 3; ++rule)
        QCOMPARE(PassOf(parts.bullets.at(rule)), expected.at(rule) ? QStringLiteral("yes") : QStringLiteral("no"));
    // The button is enabled only when all three rules pass.
    QCOMPARE(parts.nextBtn->isEnabled(), length && mix && charset);
}

void tst_SetPasswordDialog::maskPhone_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("masked");

    // Worked lengths: 11 digits keep the first 3 and last 4 (138****5678), and 8 keep 2 and 3.
    // Three digits stay unmasked, while 1 and 2 digits are still partly starred.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("1") << "5" << "*";
    QTest::newRow("2") << "56" << "5*";
    QTest::newRow("3 keeps all") << "567" << "567";
    QTest::newRow("4") << "5678" << "5*78";
    QTest::newRow("5") << "56789" << "5**89";
    QTest::newRow("8") << "12345678" << "12***678";
    QTest::newRow("11") << "13812345678" << "138****5678";
}

void tst_SetPasswordDialog::maskPhone()
{
    QFETCH(QString, phone);
    QFETCH(QString, masked);
    QCOMPARE(SetPasswordFrame::MaskPhone(phone), masked);
}

void tst_SetPasswordDialog::sendToText_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("smsCode");

    QTest::newRow("852") << "852 12345678" << "852" << "12345678"
                         << "The verification code will be sent to +852\u00a012***678" << "852 ";
    QTest::newRow("no blank") << "13812345678" << "86" << "13812345678"
                              << "The verification code will be sent to +86\u00a0138****5678" << "";
    QTest::newRow("86 written out") << "86 13812345678" << "86" << "13812345678"
                                    << "The verification code will be sent to +86\u00a0138****5678" << "";
    // With more than two parts, only the second becomes the number; the trailing "x" is ignored.
    QTest::newRow("more parts") << "1 5551234 x" << "1" << "5551234"
                                << "The verification code will be sent to +1\u00a055**234" << "1 ";
    // Without a number, the label falls back to a generic sentence naming no number.
    QTest::newRow("no number yet") << "" << "86" << ""
                                   << "The verification code will be sent to the mobile number of this account" << "";
}

// The number is split from the engine's user name before sign-in; the robot check gets the code the SMS
// service wants.
void tst_SetPasswordDialog::sendToText()
{
    QFETCH(QString, userName);
    QFETCH(QString, region);
    QFETCH(QString, phone);
    QFETCH(QString, label);
    QFETCH(QString, smsCode);

    // Set before the frame is built, because UpdateSendToText reads the user name from the engine.
    m_env->Engine()->SetUserName(userName);
    SetPasswordFrame frame;
    frame.UpdateSendToText();
    QCOMPARE(frame.GetRegionCode(), region);
    QCOMPARE(frame.GetPhone(), phone);
    QCOMPARE(PartsOf(&frame).sendToLbl->text(), label);

    auto* codeBtn = frame.findChild<LoginVerifyCodeBtn*>(QStringLiteral("VerifyCodeBtn"));
    QVERIFY(codeBtn);
    QCOMPARE(codeBtn->focusPolicy(), Qt::TabFocus);
    codeBtn->click();
    // Clicking the code button logs the SMS code the row expects, so an empty code shows as
    // "code[]".
    QVERIFY(m_env->Logged(QStringLiteral("SetPasswordFrame: Get SMS code for setting password, code[%1].")
                                      .arg(smsCode)));
}

void tst_SetPasswordDialog::sendToTextWhenLogged()
{
    // The SDK's current identity carries the number the login did not use.
    vorn::grand_account::CurrentLoginInfo current;
    current.accountId = "id-1";
    current.mobile = "852 12345678";
    current.isNameSet = true;
    // The scripted identity carries 852 while the login name "other 000" does not. The 852 region
    // checked below can therefore only come from the SDK.
    m_env->Sdk().SetPayload(QString(vorn::op::grand_account::GetCurrentLoginInfo), QVariant::fromValue(current));
    m_env->LogIn(QStringLiteral("other 000"));
    SetPasswordDialog* dialog = new SetPasswordDialog;
    QPointer<SetPasswordDialog> guard(dialog);
    QCOMPARE(dialog->GetFrame()->GetRegionCode(), QStringLiteral("852"));
    QCOMPARE(PartsOf(dialog->GetFrame()).sendToLbl->text(),
             QStringLiteral("The verification code will be sent to +852\u00a012***678"));
    delete guard.data();
}

void tst_SetPasswordDialog::codeStepAndSave_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("account");

    QTest::newRow("86, Return") << "13812345678" << int(Qt::Key_Return) << "13812345678";
    // The account sent with the new password is the user name as written, region prefix included.
    QTest::newRow("852, Enter") << "852 12345678" << int(Qt::Key_Enter) << "852 12345678";
}

// The whole flow in the dialog, driven by the keyboard: each key press asks the engine exactly once.
void tst_SetPasswordDialog::codeStepAndSave()
{
    QFETCH(QString, userName);
    QFETCH(int, key);
    QFETCH(QString, account);

    vorn::ScriptedBackend& sdk = m_env->Sdk();
    sdk.SetPayload(QString(vorn::op::grand_account::CheckMobileVerifyCode), QVariant::fromValue(std::string("cred-7")));
    m_env->Engine()->SetUserName(userName);
    QPointer<SetPasswordDialog> dialog(new SetPasswordDialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    SetPasswordFrame* frame = dialog->GetFrame();
    const FrameParts parts = PartsOf(frame);

    QVERIFY(!frame->IsPasswordStep());
    QVERIFY(!parts.nextBtn->isEnabled());
    QVERIFY(parts.codeEdit->isVisible());
    QVERIFY(!parts.passwordEdit->isVisible());
    parts.codeEdit->setFocus();
    QTest::keyClicks(parts.codeEdit, QStringLiteral(" 123456 "));
    QVERIFY(parts.nextBtn->isEnabled());
    QTest::keyClick(parts.codeEdit, Qt::Key(key));
    // Polled because the switch to the password step follows the scripted SDK answer rather than
    // the key press itself.
    QTRY_VERIFY(frame->IsPasswordStep());
    QCOMPARE(sdk.CallCount(QString(vorn::op::grand_account::CheckMobileVerifyCode)), 1);
    const QVariantList checkArgs = sdk.LastArgs(QString(vorn::op::grand_account::CheckMobileVerifyCode));
    QCOMPARE(checkArgs.at(0).value<std::string>(), frame->GetRegionCode().toStdString());
    QCOMPARE(checkArgs.at(1).value<std::string>(), frame->GetPhone().toStdString());
    // Argument 2 of the check is not asserted here.
    QCOMPARE(checkArgs.at(3).value<std::string>(), std::string("123456"));

    QVERIFY(!parts.codeEdit->isVisible());
    QVERIFY(parts.passwordEdit->isVisible());
    QVERIFY(!parts.nextBtn->isEnabled());
    QCOMPARE(parts.nextBtn->text(), zvTranslateMgr::Tr(QStringLiteral("common.Save")));

    parts.passwordEdit->setFocus();
    QTest::keyClicks(parts.passwordEdit, QString::fromLatin1(kNewPassword));
    QVERIFY(parts.nextBtn->isEnabled());
    QTest::keyClick(parts.passwordEdit, Qt::Key(key));
    QTRY_COMPARE(sdk.CallCount(QString(vorn::op::grand_account::SetNewPassword)), 1);
    const QVariantList saveArgs = sdk.LastArgs(QString(vorn::op::grand_account::SetNewPassword));
    QCOMPARE(saveArgs.at(0).value<std::string>(), account.toStdString());
    QCOMPARE(saveArgs.at(1).value<std::string>(), std::string(kNewPassword));
    QCOMPARE(saveArgs.at(2).value<std::string>(), std::string("cred-7"));

    // Saved: the password leaves the widgets and the window closes.
    QTRY_VERIFY(dialog.isNull());
    testsupport::WaitIdle();
    // After the event loop goes idle the count is still 1, so the key press did not trigger a
    // second save.
    QCOMPARE(sdk.CallCount(QString(vorn::op::grand_account::SetNewPassword)), 1);
    QVERIFY(!m_env->Logged(QString::fromLatin1(kNewPassword)));
}

void tst_SetPasswordDialog::returnWithEmptyCodeDoesNothing()
{
    m_env->Engine()->SetUserName(QStringLiteral("13812345678"));
    SetPasswordDialog dialog;
    // The dialog lives on the stack, so delete-on-close is turned off to keep a close from
    // deleting it.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const FrameParts parts = PartsOf(dialog.GetFrame());
    parts.codeEdit->setFocus();
    QTest::keyClick(parts.codeEdit, Qt::Key_Return);
    // Return on the empty code edit and Enter on the dialog itself must both be ignored.
    QTest::keyClick(&dialog, Qt::Key_Enter);
    testsupport::Settle();
    QCOMPARE(m_env->Sdk().CallCount(QString(vorn::op::grand_account::CheckMobileVerifyCode)), 0);
    QVERIFY(!dialog.GetFrame()->IsPasswordStep());
    QVERIFY(dialog.isVisible());
}

// A refused change leaves the frame where it was; going back to the code step forgets the password.
void tst_SetPasswordDialog::failedSaveKeepsStep()
{
    vorn::ScriptedBackend& sdk = m_env->Sdk();
    // Scripts the save to fail with an error code and message.
    sdk.SetAnswer(QString(vorn::op::grand_account::SetNewPassword), 901009, "refused");
    SetPasswordFrame frame;
    const FrameParts parts = PartsOf(&frame);
    // The engine's verify-passed signal moves the frame straight into the password step, with no
    // code check.
    emit m_env->Engine()->SignalChangePasswordVerifyPassed();
    QVERIFY(frame.IsPasswordStep());
    parts.passwordEdit->setText(QString::fromLatin1(kNewPassword));
    QVERIFY(parts.nextBtn->isEnabled());
    parts.nextBtn->click();
    QTRY_COMPARE(sdk.CallCount(QString(vorn::op::grand_account::SetNewPassword)), 1);
    testsupport::WaitIdle();
    QVERIFY(frame.IsPasswordStep());
    // After the refusal the typed password is kept, so the user can retry without retyping.
    QCOMPARE(parts.passwordEdit->text(), QString::fromLatin1(kNewPassword));

    // Going back clears the password, disables the button and relabels it "Next Step".
    frame.ShowCodeStep();
    QVERIFY(parts.passwordEdit->text().isEmpty());
    QVERIFY(!parts.nextBtn->isEnabled());
    QCOMPARE(parts.nextBtn->text(), zvTranslateMgr::Tr(QStringLiteral("common.Next Step")));
}

void tst_SetPasswordDialog::closesOnLogout()
{
    QPointer<SetPasswordDialog> dialog(new SetPasswordDialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    // Logout closes the dialog and, with delete-on-close, deletes it; the guard then reads null.
    emit m_env->Engine()->SignalLogoutDone();
    testsupport::Settle();
    QVERIFY(dialog.isNull());
}

void tst_SetPasswordDialog::showsWidgetInOwnMask()
{
    SetPasswordDialog dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.resize(420, 480);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPointer<QWidget> check(new QWidget);
    check->resize(100, 80);
    // The widget is shown in a mask pop registered under the dialog's own pop id and becomes part
    // of the dialog's window.
    QVERIFY(dialog.ShowWidgetInMask(check));
    ModalPopMgr* pops = ModalPopMgr::GetInstance();
    const QString popId = QString::fromLatin1(SetPasswordDialog::kMaskPopId);
    QVERIFY(pops->IsPopExist(CCommonMaskWindowProxy::kWindowMaskPopType, popId));
    QVERIFY(check->isVisible());
    QCOMPARE(check->window(), static_cast<QWidget*>(&dialog));
    // Closing the host's modal pops leaves this window's own mask alone.
    pops->CloseAllWidget(0);
    QVERIFY(pops->IsPopExist(CCommonMaskWindowProxy::kWindowMaskPopType, popId));
    // Closing the dialog's mask widgets destroys the shown widget, which the QPointer confirms.
    CCommonMaskWindowProxy::CloseAllMaskWidget(&dialog);
    testsupport::Settle();
    QVERIFY(check.isNull());
}

void tst_SetPasswordDialog::windowManagerKeepsOneDialog()
{
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    // The manager is a singleton; a second ShowSetPasswordDialog reuses the open dialog rather
    // than making another.
    mgr->ShowSetPasswordDialog();
    QPointer<QWidget> first(mgr->GetSetPasswordDialog());
    QVERIFY(qobject_cast<SetPasswordDialog*>(first.data()));
    QVERIFY(first->isVisible());
    mgr->ShowSetPasswordDialog();
    QCOMPARE(mgr->GetSetPasswordDialog(), first.data());

    first->close();
    testsupport::Settle();
    // Closing deletes the dialog, and the manager then reports none, so the next show builds a
    // fresh one.
    QVERIFY(first.isNull());
    QVERIFY(!mgr->GetSetPasswordDialog());
    mgr->ShowSetPasswordDialog();
    QVERIFY(mgr->GetSetPasswordDialog());
    // Deletes the fresh dialog so it does not outlive the case.
    delete mgr->GetSetPasswordDialog();
}

// Generates main() for the test; the moc include is needed because Q_OBJECT is declared in this
// .cpp file.
QTEST_MAIN(tst_SetPasswordDialog)
#include "tst_setpassworddialog.moc"
