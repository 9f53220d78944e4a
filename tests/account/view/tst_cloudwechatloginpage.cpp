#include "PageTestEnv.h"

#include "view/BindAccountWidget.h"
#include "view/CloudWechatLoginPage.h"

#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QMouseEvent>

namespace {
const QString kOpen = QStringLiteral("login_scan_controller::OpenWeChatLoginUrl");
const QString kRefresh = QStringLiteral("login_scan_controller::RefreshLoginUrl");
const QString kClose = QStringLiteral("login_scan_controller::CloseLoginUrl");
} // namespace

class tst_CloudWechatLoginPage : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void panelsFollowScanState_data();
    void panelsFollowScanState();
    void emptyCodeTextChangesNothing();
    void codeIsSharpAtDevicePixelRatio();
    void activationAsksForCodeEachTime();
    void reloadAfterExpiryShowsSpinner();
    void bindingChecksNumber_data();
    void bindingChecksNumber();
    void bindingPassesCallingCode();

private:
    static QStringList Shown(CloudWechatLoginPage& page)
    {
        QStringList names;
        for (const char* name : {"DefaultCodeLbl", "CodeLabel", "RefreshFrame", "WaitConfirmFrame", "ProgressFrame"}) {
            if (!page.findChild<QWidget*>(QLatin1String(name))->isHidden())
                names << QLatin1String(name);
        }
        return names;
    }
    int CodeRequests() const { return m_env.Sdk().CallCount(kOpen) + m_env.Sdk().CallCount(kRefresh); }

    PageTestEnv m_env;
};

void tst_CloudWechatLoginPage::panelsFollowScanState_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("code") << "" << QStringList{"CodeLabel"};
    QTest::newRow("scanned") << "SignalScanned" << QStringList{"CodeLabel", "WaitConfirmFrame"};
    QTest::newRow("expired") << "SignalScannedExpired" << QStringList{"DefaultCodeLbl", "RefreshFrame"};
    QTest::newRow("server error") << "SignalScannedServerError" << QStringList{"DefaultCodeLbl", "RefreshFrame"};
    QTest::newRow("account error") << "SignalAccountLoginError" << QStringList{"DefaultCodeLbl", "RefreshFrame"};
}

void tst_CloudWechatLoginPage::panelsFollowScanState()
{
    QFETCH(QString, signal);
    QFETCH(QStringList, shown);
    CloudWechatLoginPage page;
    QCOMPARE(Shown(page), (QStringList{"DefaultCodeLbl", "RefreshFrame"}));
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=1"));
    if (!signal.isEmpty())
        QVERIFY(QMetaObject::invokeMethod(PageTestEnv::Engine(), signal.toLatin1().constData()));
    QCOMPARE(Shown(page), shown);
}

void tst_CloudWechatLoginPage::emptyCodeTextChangesNothing()
{
    CloudWechatLoginPage page;
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=1"));
    emit PageTestEnv::Engine()->SignalScanned();
    emit PageTestEnv::Engine()->SignalCodeParpared(QString());
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("   "));
    QCOMPARE(page.State(), CloudWechatLoginPage::StateScanned);
    QCOMPARE(Shown(page), (QStringList{"CodeLabel", "WaitConfirmFrame"}));
}

void tst_CloudWechatLoginPage::codeIsSharpAtDevicePixelRatio()
{
    CloudWechatLoginPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=1"));
    const QPixmap code = page.CodePixmap();
    QVERIFY(!code.isNull());
    QCOMPARE(code.devicePixelRatioF(), page.devicePixelRatioF());
    const QSize label = page.findChild<zvLabel*>(QStringLiteral("CodeLabel"))->size();
    QVERIFY(code.width() / code.devicePixelRatioF() <= label.width());
}

void tst_CloudWechatLoginPage::activationAsksForCodeEachTime()
{
    CloudWechatLoginPage page;
    page.OnPageActivated();
    page.OnPageActivated();
    QTRY_COMPARE(CodeRequests(), 2);
    page.OnPageDeactivated();
    QCOMPARE(m_env.Sdk().CallCount(kClose), 1);
}

void tst_CloudWechatLoginPage::reloadAfterExpiryShowsSpinner()
{
    CloudWechatLoginPage page;
    page.show();
    emit PageTestEnv::Engine()->SignalScannedExpired();
    auto* refresh = page.findChild<QFrame*>(QStringLiteral("RefreshFrame"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(page.State(), CloudWechatLoginPage::StateReloading);
    QVERIFY(refresh->isHidden());
    QVERIFY(!page.findChild<QFrame*>(QStringLiteral("ProgressFrame"))->isHidden());
    QTRY_COMPARE(CodeRequests(), 1);
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=2"));
    QCOMPARE(Shown(page), QStringList{"CodeLabel"});
}

void tst_CloudWechatLoginPage::bindingChecksNumber_data()
{
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("refused");
    QTest::newRow("86 prefix 12") << "86" << "12345678901" << true;
    QTest::newRow("86 mainland") << "86" << "13800000000" << false;
    QTest::newRow("852 digits") << "852" << "12" << false;
}

void tst_CloudWechatLoginPage::bindingChecksNumber()
{
    QFETCH(QString, callingCode);
    QFETCH(QString, number);
    QFETCH(bool, refused);
    BindAccountWidget page;
    auto* box = page.findChild<EditorComboBox*>(QStringLiteral("NumComboBox"));
    const int index = box->IndexOfId(QStringLiteral("+") + callingCode);
    QVERIFY(index >= 0);
    page.SlotNumComboBoxCurrentIndexChanged(index);
    QCOMPARE(page.CallingNumber(), callingCode);
    page.findChild<CompleterComboBox*>(QStringLiteral("AccountEdit"))->setText(number);
    page.OnGetVerifyCode();
    QCOMPARE(PageTestEnv::ToastCodes(), refused ? QList<int>{131175} : QList<int>{});
    QCOMPARE(ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("Robot_Check")), !refused);
}

void tst_CloudWechatLoginPage::bindingPassesCallingCode()
{
    BindAccountWidget page;
    page.show();
    auto* ok = page.findChild<zvPushButton*>(QStringLiteral("Dark"));
    QVERIFY(!ok->isEnabled());
    page.findChild<CompleterComboBox*>(QStringLiteral("AccountEdit"))->setText(QStringLiteral("13800000000"));
    auto* code = page.findChild<LineEdit*>(QStringLiteral("VerificationCodeEdit"));
    QTest::keyClicks(code, QStringLiteral("123456"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(code, Qt::Key_Return);
    const QString op = QStringLiteral("login_scan_controller::BindWeChatMobile");
    QTRY_COMPARE(m_env.Sdk().CallCount(op), 1);
    const QVariantList args = m_env.Sdk().LastArgs(op);
    QCOMPARE(args.at(0).value<std::string>(), std::string("13800000000"));
    QCOMPARE(args.at(1).value<std::string>(), std::string("86"));
    QCOMPARE(args.at(2).value<std::string>(), std::string("123456"));
}

QTEST_MAIN(tst_CloudWechatLoginPage)
#include "tst_cloudwechatloginpage.moc"
