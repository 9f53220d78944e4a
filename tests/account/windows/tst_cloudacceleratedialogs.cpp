#include "AccountTestEnv.h"
#include "vorn/Operations.h"
#include "EventLoop.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "plugin/AccountImpl.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"
#include "windows/CloudAccelerateSettingDialog.h"
#include "windows/ZmsAccelerateAddressSettingDialog.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/network/CNetWorkValidSync.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvCheckBox.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvLineEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/account.h"
#include "zv_router/StandIns.h"

#include <QPointer>
#include <QScopedPointer>
#include <QStringList>
#include <QtTest>

#include <string>

namespace {

QString StringArg(const vorn::ScriptedBackend& sdk, const char* op)
{
    const QVariantList args = sdk.LastArgs(QString::fromLatin1(op));
    return args.isEmpty() ? QStringLiteral("<no call>") : QString::fromStdString(args.at(0).value<std::string>());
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

class tst_CloudAccelerateDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_env.reset(new testsupport::AccountTestEnv(DialogOptions())); }
    void cleanupTestCase() { m_env.reset(); }
    void init() { m_env->SetUp(); }

    void readsCurrentSettings_data();
    void readsCurrentSettings();
    void emptyDomainRule();
    void switchedOffStoresEmptyDomain();
    void returnAndEnterRunOkOnce_data();
    void returnAndEnterRunOkOnce();
    void returnIgnoredWhileOkDisabled();
    void serverSplitAndJoin_data();
    void serverSplitAndJoin();
    void unreadableAddressIsRefused_data();
    void unreadableAddressIsRefused();
    void addressWithCredentialsIsRefused_data();
    void addressWithCredentialsIsRefused();
    void proxyThroughLoginEngine_data();
    void proxyThroughLoginEngine();
    void portValidators_data();
    void portValidators();
    void cancelStoresNothing();

private:
    QScopedPointer<testsupport::AccountTestEnv> m_env;
};

void tst_CloudAccelerateDialogs::readsCurrentSettings_data()
{
    QTest::addColumn<int>("speedupCode");
    QTest::addColumn<bool>("speedup");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("failureLogged");

    QTest::newRow("on") << 900200 << true << true << false;
    QTest::newRow("off") << 900200 << false << false << false;
    QTest::newRow("refused reads as off") << 901000 << true << false << true;
}

void tst_CloudAccelerateDialogs::readsCurrentSettings()
{
    QFETCH(int, speedupCode);
    QFETCH(bool, speedup);
    QFETCH(bool, switchOn);
    QFETCH(bool, failureLogged);

    vorn::ScriptedBackend& sdk = m_env->Sdk();
    sdk.SetAnswer(QString(vorn::op::grand_account::GetCloudSpeedup), speedupCode, "busy", QVariant::fromValue(speedup));
    vorn::grand_account::CurrentLoginInfo current;
    current.enterpriseDomain = "corp.example";
    sdk.SetPayload(QString(vorn::op::grand_account::GetCurrentLoginInfo), QVariant::fromValue(current));

    CloudAccelerateSettingDialog dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(dialog.objectName(), QStringLiteral("CloudAccelerateSettingDialog"));
    QCOMPARE(dialog.GetSwitch()->isChecked(), switchOn);
    QCOMPARE(dialog.GetDomainEdit()->text(), QStringLiteral("corp.example"));
    QCOMPARE(dialog.property("status").toString(), switchOn ? QStringLiteral("expand") : QString());
    QVERIFY(dialog.GetOkButton()->isEnabled());
    QCOMPARE(m_env->Log().LoggedAt(4, QStringLiteral("CloudAccelerateSettingDialog: Get cloud speedup switch status "
                                                     "failed, bizCode:901000, message:busy")),
             failureLogged);
}

void tst_CloudAccelerateDialogs::emptyDomainRule()
{
    CloudAccelerateSettingDialog dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* tip = dialog.findChild<zvLabel*>(QStringLiteral("TipText"));
    QVERIFY(tip);

    QVERIFY(!dialog.GetSwitch()->isChecked());
    QVERIFY(!dialog.GetDomainEdit()->isVisible());
    QVERIFY(dialog.GetOkButton()->isEnabled());

    dialog.GetSwitch()->click();
    QVERIFY(dialog.GetDomainEdit()->isVisible());
    QVERIFY(tip->isVisible());
    QCOMPARE(dialog.GetDomainEdit()->property("status").toString(), QStringLiteral("error"));
    QCOMPARE(dialog.property("status").toString(), QStringLiteral("expand"));
    QVERIFY(!dialog.GetOkButton()->isEnabled());
    dialog.SlotOk();
    QCOMPARE(m_env->Sdk().CallCount(QString(vorn::op::grand_account::SetCloudSpeedup)), 0);

    QTest::keyClicks(dialog.GetDomainEdit(), QStringLiteral("c"));
    QVERIFY(dialog.GetOkButton()->isEnabled());
    QVERIFY(!tip->isVisible());
    QCOMPARE(dialog.GetDomainEdit()->property("status").toString(), QString());
}

void tst_CloudAccelerateDialogs::switchedOffStoresEmptyDomain()
{
    m_env->Sdk().SetPayload(QString(vorn::op::grand_account::GetCloudSpeedup), QVariant::fromValue(true));
    QPointer<CloudAccelerateSettingDialog> dialog(new CloudAccelerateSettingDialog);
    dialog->show();
    QVERIFY(!dialog->GetOkButton()->isEnabled());
    dialog->GetSwitch()->click();
    QVERIFY(dialog->GetOkButton()->isEnabled());
    QCOMPARE(dialog->property("status").toString(), QString());

    dialog->GetOkButton()->click();
    vorn::ScriptedBackend& sdk = m_env->Sdk();
    QCOMPARE(sdk.LastArgs(QString(vorn::op::grand_account::SetCloudSpeedup)).value(0).toBool(), false);
    QCOMPARE(sdk.CallCount(QString(vorn::op::grand_account::SetEnterpriseDomain)), 1);
    QCOMPARE(StringArg(sdk, "SetEnterpriseDomain"), QString());
    testsupport::Settle();
    QVERIFY(dialog.isNull());
}

void tst_CloudAccelerateDialogs::returnAndEnterRunOkOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("addressDialog");

    QTest::newRow("switch, Return") << int(Qt::Key_Return) << false;
    QTest::newRow("switch, Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("address, Return") << int(Qt::Key_Return) << true;
    QTest::newRow("address, Enter") << int(Qt::Key_Enter) << true;
}

void tst_CloudAccelerateDialogs::returnAndEnterRunOkOnce()
{
    QFETCH(int, key);
    QFETCH(bool, addressDialog);

    vorn::ScriptedBackend& sdk = m_env->Sdk();
    sdk.SetPayload(QString(vorn::op::grand_account::GetCloudServer), QVariant::fromValue(std::string("https://zms.example:443")));
    QPointer<QWidget> dialog;
    QWidget* focus = nullptr;
    if (addressDialog) {
        auto* address = new ZmsAccelerateAddressSettingDialog;
        focus = address->GetServerEdit();
        dialog = address;
    } else {
        auto* settings = new CloudAccelerateSettingDialog;
        settings->GetSwitch()->setChecked(true);
        settings->GetDomainEdit()->setText(QStringLiteral("corp.example"));
        focus = settings->GetDomainEdit();
        dialog = settings;
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QTest::keyClick(focus, Qt::Key(key));
    testsupport::Settle();
    QVERIFY(dialog.isNull());
    if (addressDialog) {
        QCOMPARE(sdk.CallCount(QString(vorn::op::grand_account::SetCloudServer)), 1);
        QCOMPARE(sdk.CallCount(QString(vorn::op::grand_account::SetProxyServer)), 1);
    } else {
        QCOMPARE(sdk.CallCount(QString(vorn::op::grand_account::SetCloudSpeedup)), 1);
        QCOMPARE(StringArg(sdk, "SetEnterpriseDomain"), QStringLiteral("corp.example"));
    }
}

void tst_CloudAccelerateDialogs::returnIgnoredWhileOkDisabled()
{
    CloudAccelerateSettingDialog dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.GetSwitch()->setChecked(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.GetDomainEdit(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_env->Sdk().CallCount(QString(vorn::op::grand_account::SetCloudSpeedup)), 0);
}

void tst_CloudAccelerateDialogs::serverSplitAndJoin_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("typedAddress");
    QTest::addColumn<QString>("typedPort");
    QTest::addColumn<QString>("written");

    // Empty typed columns leave the edits as filled.
    QTest::newRow("default scheme, port kept")
        << "" << "https://zms.example.com:8443" << "zms.example.com" << "8443" << "" << "" << "https://zms.example.com:8443";
    QTest::newRow("configured scheme")
        << "http" << "http://10.1.2.3:8080" << "10.1.2.3" << "8080" << "" << "" << "http://10.1.2.3:8080";
    QTest::newRow("no port")
        << "" << "https://zms.example.com" << "zms.example.com" << "" << "" << "" << "https://zms.example.com";
    QTest::newRow("stored without scheme")
        << "" << "zms.example.com:9000" << "zms.example.com" << "9000" << "" << "" << "https://zms.example.com:9000";
    QTest::newRow("typed scheme kept")
        << "" << "https://zms.example.com:8443" << "zms.example.com" << "8443" << "http://other.example.com" << "9000"
        << "http://other.example.com:9000";
    QTest::newRow("typed address gets scheme")
        << "https" << "" << "" << "" << "new.example.com" << "" << "https://new.example.com";
    QTest::newRow("nothing stays nothing") << "" << "" << "" << "" << "" << "" << "";
    // An unchanged OK stores the very same text.
    QTest::newRow("scheme word in the host") << "" << "https://https-gw.example.com:8443" << "https-gw.example.com"
                                             << "8443" << "" << "" << "https://https-gw.example.com:8443";
    QTest::newRow("IPv6 literal") << "" << "https://[2001:db8::1]:8443" << "[2001:db8::1]" << "8443" << "" << ""
                                  << "https://[2001:db8::1]:8443";
    QTest::newRow("scheme word inside a name") << "" << "https://myhttpsproxy.example.com"
                                               << "myhttpsproxy.example.com" << "" << "" << ""
                                               << "https://myhttpsproxy.example.com";
}

void tst_CloudAccelerateDialogs::unreadableAddressIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("open bracket") << "[2001:db8::1";
    QTest::newRow("scheme only") << "https://";
    QTest::newRow("space in the name") << "gw example.com";
}

void tst_CloudAccelerateDialogs::unreadableAddressIsRefused()
{
    QFETCH(QString, typed);
    vorn::ScriptedBackend& sdk = m_env->Sdk();
    sdk.SetPayload(QStringLiteral("GetCloudServer"), QVariant::fromValue(std::string("https://zms.example.com")));
    ToastCenter::GetInstance()->ClearHistory();
    QPointer<ZmsAccelerateAddressSettingDialog> dialog(new ZmsAccelerateAddressSettingDialog);
    dialog->GetServerEdit()->setText(typed);
    dialog->findChild<zvPushButton*>(QStringLiteral("OkBtn"))->click();
    testsupport::Settle();
    QCOMPARE(sdk.CallCount(QStringLiteral("SetCloudServer")), 0);
    QCOMPARE(sdk.CallCount(QStringLiteral("SetProxyServer")), 0);
    QVERIFY(dialog);
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().size(), 1);
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().first().strText,
             QStringLiteral("The cloud acceleration address is not valid"));
    delete dialog.data();
}

void tst_CloudAccelerateDialogs::addressWithCredentialsIsRefused_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("typed");
    QTest::newRow("acceleration address") << true << "https://ops:pw-91@accel.example";
    QTest::newRow("acceleration address, no scheme") << true << "ops:pw-91@accel.example:8443";
    QTest::newRow("proxy address") << false << "ops:pw-91@proxy.example";
}

// A user name and password typed into an address are neither stored nor logged: the person is told and the
// field is in focus to mend it.
void tst_CloudAccelerateDialogs::addressWithCredentialsIsRefused()
{
    QFETCH(bool, server);
    QFETCH(QString, typed);
    vorn::ScriptedBackend& sdk = m_env->Sdk();
    sdk.SetPayload(QStringLiteral("GetCloudServer"), QVariant::fromValue(std::string("https://zms.example.com")));
    sdk.ClearCalls();
    ToastCenter::GetInstance()->ClearHistory();
    QPointer<ZmsAccelerateAddressSettingDialog> dialog(new ZmsAccelerateAddressSettingDialog);
    dialog->show();
    zvLineEdit* edit = server ? dialog->GetServerEdit() : dialog->GetProxyEdit();
    edit->setText(typed);
    dialog->findChild<zvPushButton*>(QStringLiteral("OkBtn"))->click();
    testsupport::Settle();
    QCOMPARE(sdk.CallCount(QStringLiteral("SetCloudServer")), 0);
    QCOMPARE(sdk.CallCount(QStringLiteral("SetProxyServer")), 0);
    QVERIFY(dialog);
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().size(), 1);
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().first().strText,
             QStringLiteral("An address can not hold a user name or password; enter only the host and port."));
    QCOMPARE(dialog->focusWidget(), edit);
    QVERIFY(m_env->Logged(QStringLiteral("holds a user name or password; nothing stored")));
    QVERIFY(!m_env->Logged(QStringLiteral("pw-91")));
    delete dialog.data();
}

void tst_CloudAccelerateDialogs::serverSplitAndJoin()
{
    QFETCH(QString, scheme);
    QFETCH(QString, stored);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, typedAddress);
    QFETCH(QString, typedPort);
    QFETCH(QString, written);

    PublicEnv::Instance()->SetValue(QStringLiteral("general.service_cloud_scheme"), scheme);
    vorn::ScriptedBackend& sdk = m_env->Sdk();
    sdk.SetPayload(QString(vorn::op::grand_account::GetCloudServer), QVariant::fromValue(stored.toStdString()));

    QPointer<ZmsAccelerateAddressSettingDialog> dialog(new ZmsAccelerateAddressSettingDialog);
    QCOMPARE(dialog->GetServerEdit()->text(), address);
    QCOMPARE(dialog->GetServerPortEdit()->text(), port);
    if (!typedAddress.isEmpty())
        dialog->GetServerEdit()->setText(typedAddress);
    if (!typedPort.isEmpty())
        dialog->GetServerPortEdit()->setText(typedPort);
    dialog->findChild<zvPushButton*>(QStringLiteral("OkBtn"))->click();
    QCOMPARE(StringArg(sdk, "SetCloudServer"), written);
    testsupport::Settle();
    QVERIFY(dialog.isNull());
}

void tst_CloudAccelerateDialogs::proxyThroughLoginEngine_data()
{
    QTest::addColumn<QString>("typedPort");
    QTest::addColumn<int>("written");

    QTest::newRow("kept") << "" << 3128;
    QTest::newRow("changed") << "8080" << 8080;
    QTest::newRow("cleared") << "-" << 0;
    QTest::newRow("above range") << "70000" << 0;
}

void tst_CloudAccelerateDialogs::proxyThroughLoginEngine()
{
    QFETCH(QString, typedPort);
    QFETCH(int, written);

    m_env->Engine()->SetProxyHost(QStringLiteral("proxy.example"));
    m_env->Engine()->SetProxyPort(3128);
    vorn::ScriptedBackend& sdk = m_env->Sdk();
    sdk.ClearCalls();

    ZmsAccelerateAddressSettingDialog* dialog = new ZmsAccelerateAddressSettingDialog;
    QCOMPARE(dialog->GetProxyEdit()->text(), QStringLiteral("proxy.example"));
    QCOMPARE(dialog->GetProxyPortEdit()->text(), QStringLiteral("3128"));
    if (typedPort == QLatin1String("-"))
        dialog->GetProxyPortEdit()->clear();
    else if (!typedPort.isEmpty())
        dialog->GetProxyPortEdit()->setText(typedPort);
    dialog->SlotOk();

    QCOMPARE(StringArg(sdk, "SetProxyServer"), QStringLiteral("proxy.example"));
    QCOMPARE(sdk.LastArgs(QString(vorn::op::grand_account::SetProxyPort)).value(0).toInt(), written);
    QCOMPARE(int(m_env->Engine()->GetLoginParams().proxyPort), written);
    testsupport::Settle();
}

void tst_CloudAccelerateDialogs::portValidators_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letters dropped") << "8a0b8c0" << "8080";
    QTest::newRow("sign dropped") << "-443" << "443";
    QTest::newRow("six digits") << "655350" << "65535";
}

void tst_CloudAccelerateDialogs::portValidators()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    ZmsAccelerateAddressSettingDialog dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    for (zvLineEdit* edit : {dialog.GetServerPortEdit(), dialog.GetProxyPortEdit()}) {
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
}

void tst_CloudAccelerateDialogs::cancelStoresNothing()
{
    QPointer<CloudAccelerateSettingDialog> settings(new CloudAccelerateSettingDialog);
    QPointer<ZmsAccelerateAddressSettingDialog> address(new ZmsAccelerateAddressSettingDialog);
    settings->show();
    address->show();
    for (QWidget* dialog : {static_cast<QWidget*>(settings.data()), static_cast<QWidget*>(address.data())}) {
        const QList<zvPushButton*> buttons = dialog->findChildren<zvPushButton*>(QStringLiteral("CloseBtn"));
        for (zvPushButton* button : buttons) {
            if (button->text() == QLatin1String("Cancel"))
                button->click();
        }
    }
    testsupport::Settle();
    QVERIFY(settings.isNull());
    QVERIFY(address.isNull());
    vorn::ScriptedBackend& sdk = m_env->Sdk();
    for (const char* op : {"SetCloudSpeedup", "SetEnterpriseDomain", "SetCloudServer", "SetProxyServer"})
        QCOMPARE(sdk.CallCount(QString::fromLatin1(op)), 0);
}

QTEST_MAIN(tst_CloudAccelerateDialogs)
#include "tst_cloudacceleratedialogs.moc"
