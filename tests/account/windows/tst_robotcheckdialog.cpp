
// The robot-check dialog with a recording browser view: page messages, the code request per usage type,
// the reply to the page, providers, buttons, the dialog without a browser, and the window manager's pop.

#include "AccountTestEnv.h"
#include "vorn/Operations.h"
#include "FakeBrowserViewFactory.h"
#include "HostWindow.h"
#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"
#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/window/TopWindowProvider.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"
#include "zv_router/browser_service.h"
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "windows/RobotCheckDialog.h"

#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvPushButton.h"

#include <QFile>
#include <QFrame>
#include <QScopedPointer>
#include <QSignalSpy>

namespace ga = vorn::grand_account;

namespace {

const QString kPhone = QStringLiteral("13800000000");
const QString kSendSms = QString(vorn::op::grand_account::SendMobileVerifyCode);
const QString kSendTwoFactor = QString(vorn::op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify);

QString PageMessage(int sno, const QString& data)
{
    return QStringLiteral("{\"type\": \"postMessage\", \"sno\": %1, \"param\": {\"data\": \"%2\"}}").arg(sno).arg(data);
}

QString Text(const QVariant& value)
{
    if (value.canConvert<std::string>())
        return QString::fromStdString(value.value<std::string>());
    if (value.canConvert<ga::SmsBusinessType>())
        return QString::number(value.value<ga::SmsBusinessType>());
    if (value.canConvert<ga::FactorType>())
        return QString::number(value.value<ga::FactorType>());
    return value.toString();
}

// The SDK's record of the one code request the dialog made, as texts; empty when there was none.
QStringList SentArgs(vorn::ScriptedBackend& sdk, const QString& op)
{
    QStringList texts;
    for (const QVariant& arg : sdk.LastArgs(op))
        texts << Text(arg);
    return texts;
}

bool WebEngineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt5WebEngineCore");
}

} // namespace


namespace {

testsupport::AccountTestEnv::Options RobotOptions()
{
    testsupport::AccountTestEnv::Options options;
    options.pluginCatalogue = true;
    return options;
}

} // namespace

class tst_RobotCheckDialog : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_views.reset(new testsupport::FakeBrowserViewFactory);
        m_host.reset(new testsupport::HostWindow(QSize(900, 700), false));
        m_env.SetUp();
    }
    void cleanup()
    {
        m_dialog.reset();
        m_env.TearDown();
        m_host.reset();
        m_views.reset();
    }

    void pageMessages_data();
    void pageMessages();
    void sendResultIsRepliedToThePage_data();
    void sendResultIsRepliedToThePage();
    void usageTypesSendTheirCode_data();
    void usageTypesSendTheirCode();
    void providerFollowsMachineVerifyType_data();
    void providerFollowsMachineVerifyType();
    void layoutAndButtons();
    void titleFollowsTheLanguage();
    void withoutBrowserOnlyTheButtonsRemain();
    void windowManagerPopsOneCheck_data();
    void windowManagerPopsOneCheck();

private:
    RobotCheckDialog* Open(int usageType, const QString& countryCode = QString(), const QString& phone = kPhone)
    {
        m_dialog.reset(new RobotCheckDialog(countryCode, phone, usageType, nullptr));
        return m_dialog.data();
    }

    // Browser views are fakes made by the test (the latest one kept); the host window stays hidden.
    QScopedPointer<testsupport::FakeBrowserViewFactory> m_views;
    QScopedPointer<testsupport::HostWindow> m_host;
    testsupport::AccountTestEnv m_env{RobotOptions()};
    QScopedPointer<RobotCheckDialog> m_dialog;
};

void tst_RobotCheckDialog::pageMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("bSends");
    QTest::addColumn<int>("sno");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("valid") << PageMessage(7, QStringLiteral("x")) << true << 7 << QString();
    QTest::newRow("type differs in letter case")
        << QStringLiteral("{\"type\": \"PostMessage\", \"sno\": 3, \"param\": {\"data\": \"x\"}}") << false << 3
        << QStringLiteral("RobotCheckFrame: is not postMessage");
    QTest::newRow("not JSON") << QStringLiteral("{type: postMessage") << false << 0
                              << QStringLiteral("RobotCheckFrame: RobotCheckDialog::SlotWebMessageGet json parse "
                                                "failed, reason:");
    QTest::newRow("not an object") << QStringLiteral("[\"postMessage\", 7]") << false << 0
                                   << QStringLiteral("RobotCheckFrame: RobotCheckDialog::SlotWebMessageGet json is "
                                                     "not object");
    QTest::newRow("sno missing") << QStringLiteral("{\"type\": \"postMessage\", \"param\": {\"data\": \"x\"}}") << true
                                 << 0 << QString();
}

void tst_RobotCheckDialog::pageMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, bSends);
    QFETCH(int, sno);
    QFETCH(QString, logLine);

    RobotCheckDialog* dialog = Open(RobotCheckDialog::PhoneLogin);
    QVERIFY(m_views->View());
    m_views->View()->PageSays(message);

    QCOMPARE(dialog->Sno(), sno);
    if (bSends) {
        QTRY_COMPARE(m_env.Sdk().CallCount(kSendSms), 1);
        // Calling code empty for 86; SMS login is business type 2.
        QCOMPARE(SentArgs(m_env.Sdk(), kSendSms), (QStringList{QString(), kPhone, QStringLiteral("2"), "x"}));
        // The answer goes back under the stored number.
        QTRY_COMPARE(m_views->View()->posted.size(), 1);
        QVERIFY(m_views->View()->posted.first().contains(QStringLiteral("\"sno\": %1\n").arg(sno)));
    } else {
        QVERIFY2(m_env.Logged(logLine), qPrintable(logLine));
        testsupport::AccountTestEnv::WaitIdle();
        QCOMPARE(m_env.Sdk().CallCount(kSendSms), 0);
        QVERIFY(m_views->View()->posted.isEmpty());
    }
}

void tst_RobotCheckDialog::sendResultIsRepliedToThePage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("nRes");
    QTest::addColumn<bool>("bCloses");

    QTest::newRow("sent") << int(vorn::kSuccessCode) << 1 << true;
    QTest::newRow("check not passed") << int(vorn::kSuccessCode) << 0 << false;
    QTest::newRow("service refused") << 901001 << 2 << false;
}

void tst_RobotCheckDialog::sendResultIsRepliedToThePage()
{
    QFETCH(int, code);
    QFETCH(int, nRes);
    QFETCH(bool, bCloses);

    m_env.Sdk().SetAnswer(kSendSms, code, std::string(), QVariant::fromValue<int32_t>(nRes));
    RobotCheckDialog* dialog = Open(RobotCheckDialog::PhoneLogin);
    QSignalSpy closes(dialog, &RobotCheckDialog::SignalCloseModal);
    QSignalSpy codeSent(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalSendVerifyCodeSuccessed);

    m_views->View()->PageSays(PageMessage(7, QStringLiteral("x")));
    QTRY_COMPARE(m_views->View()->posted.size(), 1);
    testsupport::AccountTestEnv::WaitIdle();

    // Qt's indented JSON, keys sorted.
    const QString reply =
        QStringLiteral("{\n    \"data\": {\n        \"verifyResult\": %1\n    },\n    \"sno\": 7\n}\n").arg(nRes);
    QCOMPARE(m_views->View()->posted, QStringList{reply});
    QCOMPARE(closes.count(), bCloses ? 1 : 0);
    QCOMPARE(codeSent.count(), bCloses ? 1 : 0);
}

void tst_RobotCheckDialog::usageTypesSendTheirCode_data()
{
    QTest::addColumn<int>("usageType");
    QTest::addColumn<bool>("bFactors");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("args");

    QTest::newRow("set password") << int(RobotCheckDialog::SetPassword) << false << kSendSms
                                  << QStringList{"852 ", kPhone, "1", "token"};
    QTest::newRow("account binding") << int(RobotCheckDialog::BindAccount) << false << kSendSms
                                     << QStringList{"852 ", kPhone, "3", "token"};
    // The first factor decides where the second-factor code goes.
    QTest::newRow("two-factor") << int(RobotCheckDialog::TwoFactor) << true << kSendTwoFactor
                                << QStringList{QString::number(ga::FACTOR_TYPE_EMAIL), "token"};
    QTest::newRow("two-factor without factors") << int(RobotCheckDialog::TwoFactor) << false << QString()
                                                << QStringList();
    QTest::newRow("unknown usage") << 4 << true << QString() << QStringList();
}

void tst_RobotCheckDialog::usageTypesSendTheirCode()
{
    QFETCH(int, usageType);
    QFETCH(bool, bFactors);
    QFETCH(QString, op);
    QFETCH(QStringList, args);

    if (bFactors) {
        ga::AuthFactor email;
        email.type = ga::FACTOR_TYPE_EMAIL;
        email.destination = "a***@example.com";
        ga::AuthFactor mobile;
        mobile.type = ga::FACTOR_TYPE_MOBILE;
        mobile.destination = "138****0000";
        AccountLoginHelper::GetInstance()->OnNeedTwoFactorAuth({email, mobile});
    }
    Open(usageType, QStringLiteral("852 "));
    m_views->View()->PageSays(PageMessage(1, QStringLiteral("token")));

    if (op.isEmpty()) {
        testsupport::AccountTestEnv::WaitIdle();
        QCOMPARE(m_env.Sdk().CallCount(kSendSms), 0);
        QCOMPARE(m_env.Sdk().CallCount(kSendTwoFactor), 0);
        return;
    }
    QTRY_COMPARE(m_env.Sdk().CallCount(op), 1);
    QCOMPARE(SentArgs(m_env.Sdk(), op), args);
    QCOMPARE(m_env.Sdk().CallCount(op == kSendSms ? kSendTwoFactor : kSendSms), 0);
}

void tst_RobotCheckDialog::providerFollowsMachineVerifyType_data()
{
    QTest::addColumn<QVariant>("machineVerifyType");
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QRect>("rect");

    const QRect tall(0, 0, 304, 490);
    const QRect compact(0, 0, 332, 234);
    QTest::newRow("unset") << QVariant() << 1 << "google" << tall;
    QTest::newRow("1") << QVariant(1) << 1 << "google" << tall;
    QTest::newRow("0") << QVariant(0) << 0 << "ali" << compact;
    QTest::newRow("5") << QVariant(5) << 0 << "ali" << compact;
    QTest::newRow("-1") << QVariant(-1) << 0 << "ali" << compact;
}

void tst_RobotCheckDialog::providerFollowsMachineVerifyType()
{
    QFETCH(QVariant, machineVerifyType);
    QFETCH(int, provider);
    QFETCH(QString, region);
    QFETCH(QRect, rect);

    if (machineVerifyType.isValid())
        PublicEnv::Instance()->SetValue(QStringLiteral("account.machine_verify_type"), machineVerifyType);
    RobotCheckDialog* dialog = Open(RobotCheckDialog::PhoneLogin);

    QCOMPARE(dialog->Provider(), provider);
    QCOMPARE(dialog->property("Region").toString(), region);
    QCOMPARE(m_views->View()->loads.size(), 1);
    QCOMPARE(m_views->View()->loads.first().rect, rect);
    // The page the configuration service names: the local human check unless configured otherwise.
    QCOMPARE(QString::fromStdString(m_views->View()->loads.first().url),
             QStringLiteral("corvane-local://robot-check/"));
}

void tst_RobotCheckDialog::layoutAndButtons()
{
    RobotCheckDialog* dialog = Open(RobotCheckDialog::PhoneLogin);
    QCOMPARE(dialog->objectName(), QStringLiteral("RobotCheckDialog"));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!dialog->TitleBar()->BtnCtrlBox()->isVisibleTo(dialog));
    auto* frame = dialog->findChild<QFrame*>(QStringLiteral("WebViewFrame"));
    QVERIFY(frame);
    QCOMPARE(m_views->View()->parentWidget(), frame);

    zvPushButton* cancel = dialog->GetCancelButton();
    zvPushButton* reload = dialog->GetReloadButton();
    QCOMPARE(cancel->objectName(), QStringLiteral("Light"));
    QCOMPARE(reload->objectName(), QStringLiteral("Dark"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(reload->text(), QStringLiteral("Reload"));
    // Tab reaches them; a click does not take the focus from the page.
    QCOMPARE(cancel->focusPolicy(), Qt::TabFocus);
    QCOMPARE(reload->focusPolicy(), Qt::TabFocus);
    // The page ends well above the buttons, not on their top edge.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const int gap = cancel->mapTo(dialog, QPoint(0, 0)).y() - frame->mapTo(dialog, QPoint(0, frame->height())).y();
    QVERIFY2(gap >= 16, qPrintable(QStringLiteral("%1 px between the page and the buttons").arg(gap)));
    // The page lies on the box's colour in either look, and follows a change of look.
    for (auto look : {ColorTokens::Dark, ColorTokens::Light}) {
        ColorScheme::Instance()->Set(look);
        QCOMPARE(m_views->View()->palette().color(QPalette::Window), ColorTokens::Color(QStringLiteral("surface"), look));
    }

    // Reload asks the configuration service again and loads what it answers now.
    const QString moved = QStringLiteral("https://check.corvane.local/v2");
    zv_router::StandIns::Instance().SetValue(QStringLiteral("configure_service.GetHumanMachineVerifyUrl"), QUrl(moved));
    QTest::mouseClick(reload, Qt::LeftButton);
    QCOMPARE(m_views->View()->loads.size(), 2);
    QCOMPARE(QString::fromStdString(m_views->View()->loads.last().url), moved);
    QVERIFY(!m_views->View()->loads.last().rect.isValid());

    QSignalSpy closes(dialog, &RobotCheckDialog::SignalCloseModal);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(closes.count(), 1);
    // Escape is the keyboard's Cancel.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(closes.count(), 2);
}

void tst_RobotCheckDialog::titleFollowsTheLanguage()
{
    RobotCheckDialog* dialog = Open(RobotCheckDialog::PhoneLogin);
    QCOMPARE(dialog->Title(), QStringLiteral("Complete the security check"));
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("zh_CN")));
    testsupport::AccountTestEnv::Settle();
    QCOMPARE(dialog->Title(), QStringLiteral("请完成安全验证"));
}

void tst_RobotCheckDialog::withoutBrowserOnlyTheButtonsRemain()
{
    zv_router::browser_service::SetViewFactory({});
    zv_router::browser_service::SetPluginFile(QStringLiteral("/nonexistent/libzvbrowser.so"));

    RobotCheckDialog* dialog = Open(RobotCheckDialog::PhoneLogin);
    QVERIFY(!dialog->GetBrowserView());
    QVERIFY(m_env.Logged(QStringLiteral("browser_service: Browser plugin /nonexistent/libzvbrowser.so not loaded")));
    QVERIFY(m_env.Logged(QStringLiteral("RobotCheckDialog: CreateBrowserView failed[1]!")));
    QVERIFY(dialog->GetCancelButton());
    QVERIFY(dialog->GetReloadButton());

    // Nothing to reload and no page to answer; the dialog stays usable.
    QTest::mouseClick(dialog->GetReloadButton(), Qt::LeftButton);
    emit AccountLoginHelper::GetInstance()->SignalSendMachineVerifyCode(0);
    QSignalSpy closes(dialog, &RobotCheckDialog::SignalCloseModal);
    QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
    QCOMPARE(closes.count(), 1);

    // The account plugin and the router never bring the web engine along by themselves.
    QVERIFY(!WebEngineInProcess());
    zv_router::browser_service::SetPluginFile(QStringLiteral("zvbrowser"));
}

void tst_RobotCheckDialog::windowManagerPopsOneCheck_data()
{
    QTest::addColumn<bool>("bInSetPassword");
    QTest::newRow("over the host") << false;
    QTest::newRow("inside the set-password dialog") << true;
}

void tst_RobotCheckDialog::windowManagerPopsOneCheck()
{
    QFETCH(bool, bInSetPassword);
    m_host.data()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.data()));
    AccountWindowMgr* windows = AccountWindowMgr::GetInstance();
    QPointer<QWidget> setPassword;
    if (bInSetPassword) {
        windows->ShowSetPasswordDialog();
        setPassword = windows->GetSetPasswordDialog();
        QVERIFY(setPassword);
    }

    windows->ShowRobotCheckDialog(QString(), kPhone, RobotCheckDialog::SetPassword);
    QPointer<RobotCheckDialog> dialog = qobject_cast<RobotCheckDialog*>(windows->GetRobotCheckDialog());
    QVERIFY(dialog);
    QCOMPARE(modModalPop_GetPopWidget(0, QStringLiteral("Robot_Check")), bInSetPassword ? nullptr : dialog.data());
    if (bInSetPassword)
        QCOMPARE(dialog->window(), setPassword.data());

    windows->ShowRobotCheckDialog(QString(), kPhone, RobotCheckDialog::SetPassword);
    QVERIFY(m_env.Logged(QStringLiteral("AccountWindowMgr::ShowRobotCheckDialog, already show")));
    QCOMPARE(windows->GetRobotCheckDialog(), dialog.data());

    QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
    testsupport::AccountTestEnv::Settle();
    QVERIFY(!dialog);
    QVERIFY(!windows->GetRobotCheckDialog());
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("Robot_Check")));
    // Closing the check leaves the set-password dialog open.
    QCOMPARE(!setPassword.isNull(), bInSetPassword);
    delete setPassword.data();
    m_host.data()->hide();
}

QTEST_MAIN(tst_RobotCheckDialog)
#include "tst_robotcheckdialog.moc"
