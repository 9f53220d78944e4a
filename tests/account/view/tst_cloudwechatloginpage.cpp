/*
 * Drives the scan-to-sign-in page through its states using a test environment whose SDK records
 * calls and returns payloads set in advance. Each test emits engine signals or scan-status
 * notices, then checks three things: which overlay panels are visible, what State() reports, and
 * how many code requests reached the SDK. The environment is set up before and torn down after
 * every test, so call counts, payloads and answers start fresh each time. One test builds the
 * whole login window and follows a confirmed scan on to binding, enterprise selection, a second
 * factor or a refused login, then back again. The last tests check the binding page's number rules
 * and the arguments it passes to the bind call.
 */
#include "PageTestEnv.h"

#include "view/AccountSelectionWidget.h"
#include "view/BindAccountWidget.h"
#include "view/CloudLoginWidget.h"
#include "view/CloudWechatLoginPage.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"

#include "ui_base/layout/zvStackedLayout.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/Operations.h"

#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QMouseEvent>

namespace {
// Operation names under which the environment's SDK counts calls; an open and a refresh each count
// as one code request in CodeRequests.
const QString kOpen = QStringLiteral("login_scan_controller::OpenWeChatLoginUrl");
const QString kRefresh = QStringLiteral("login_scan_controller::RefreshLoginUrl");
const QString kClose = QStringLiteral("login_scan_controller::CloseLoginUrl");
// Built from the SDK's operation constant, so the key is the same name the SDK's call is counted
// under.
const QString kConfirmedInfo = QString(vorn::op::login_scan_controller::GetWeChatLoginConfirmedInfo);
const QString kLoginByInfos = QString(vorn::op::grand_account::LoginByLoginUserInfos);

namespace scan = vorn::login_scan_controller;

// A scan notice as the SDK's observer bridge delivers it.
void ScanNotice(scan::ScanStatus status)
{
    // Emits on the observer's single instance with the WeChat scan type, the given status, 900200
    // and an empty last argument, so a test can follow the path from the SDK's scan notices rather
    // than from the engine's own signals.
    emit scan::LoginScanControllerObserverWerr::SingleInstance()->SignalOnScanStatusChange2(scan::SCAN_TYPE_WECHAT,
                                                                                          status, 900200, {});
}

// Builds count identities with ids id-0, id-1 and so on, all with status 1; in
// confirmedScanEndsInReload, 0 leads to binding, 2 to enterprise selection and 1 to a direct
// login.
vorn::grand_account::LoginUserInfos Identities(int count)
{
    vorn::grand_account::LoginUserInfos infos;
    for (int i = 0; i < count; ++i) {
        vorn::grand_account::LoginUserInfo info;
        info.accountId = "id-" + std::to_string(i);
        info.partyName = "party-" + std::to_string(i);
        info.status = 1;
        infos.accountInfos.push_back(info);
    }
    return infos;
}
} // namespace

class tst_CloudWechatLoginPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so nothing recorded by one row is seen by
    // the next.
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void panelsFollowScanState_data();
    void panelsFollowScanState();
    void emptyCodeTextChangesNothing();
    void codeIsSharpAtDevicePixelRatio();
    void activationAsksForCodeEachTime();
    void reloadAfterExpiryShowsSpinner();
    void silentServiceEndsTheWait();
    void confirmedScanEndsInReload_data();
    void confirmedScanEndsInReload();
    void bindingChecksNumber_data();
    void bindingChecksNumber();
    void bindingPassesCallingCode();

private:
    // Returns the visible subset of the five overlay widgets in this fixed order, so one
    // comparison checks both which panels show and that the rest are hidden. isHidden, unlike
    // isVisible, still gives an answer on a page that was never shown. findChild returns null for
    // a missing name, so every one of these names must exist on the page.
    static QStringList Shown(CloudWechatLoginPage& page)
    {
        QStringList names;
        for (const char* name : {"DefaultCodeLbl", "CodeLabel", "RefreshFrame", "WaitConfirmFrame", "ProgressFrame"}) {
            if (!page.findChild<QWidget*>(QLatin1String(name))->isHidden())
                names << QLatin1String(name);
        }
        return names;
    }
    // Either an open or a refresh fetches a new code, so both add to the count.
    int CodeRequests() const { return m_env.Sdk().CallCount(kOpen) + m_env.Sdk().CallCount(kRefresh); }

    PageTestEnv m_env;
};

void tst_CloudWechatLoginPage::panelsFollowScanState_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("shown");
    // An empty signal name means no follow-up: a code arriving on its own shows only the code.
    QTest::newRow("code") << "" << QStringList{"CodeLabel"};
    QTest::newRow("scanned") << "SignalScanned" << QStringList{"CodeLabel", "WaitConfirmFrame"};
    // Expiry and both error signals end the same way: the placeholder code under the refresh
    // overlay.
    QTest::newRow("expired") << "SignalScannedExpired" << QStringList{"DefaultCodeLbl", "RefreshFrame"};
    QTest::newRow("server error") << "SignalScannedServerError" << QStringList{"DefaultCodeLbl", "RefreshFrame"};
    QTest::newRow("account error") << "SignalAccountLoginError" << QStringList{"DefaultCodeLbl", "RefreshFrame"};
}

void tst_CloudWechatLoginPage::panelsFollowScanState()
{
    QFETCH(QString, signal);
    QFETCH(QStringList, shown);
    CloudWechatLoginPage page;
    // A fresh page, before any code arrives, shows the placeholder and the refresh overlay.
    QCOMPARE(Shown(page), (QStringList{"DefaultCodeLbl", "RefreshFrame"}));
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=1"));
    // invokeMethod calls the named engine signal with no arguments and returns false if no such
    // signal exists, which the QVERIFY reports.
    if (!signal.isEmpty())
        QVERIFY(QMetaObject::invokeMethod(PageTestEnv::Engine(), signal.toLatin1().constData()));
    QCOMPARE(Shown(page), shown);
}

void tst_CloudWechatLoginPage::emptyCodeTextChangesNothing()
{
    CloudWechatLoginPage page;
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=1"));
    emit PageTestEnv::Engine()->SignalScanned();
    // Both an empty code and a whitespace-only code are ignored: the page stays in the scanned
    // state, with the code and the wait-for-confirm frame still shown.
    emit PageTestEnv::Engine()->SignalCodeParpared(QString());
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("   "));
    QCOMPARE(page.State(), CloudWechatLoginPage::StateScanned);
    QCOMPARE(Shown(page), (QStringList{"CodeLabel", "WaitConfirmFrame"}));
}

void tst_CloudWechatLoginPage::codeIsSharpAtDevicePixelRatio()
{
    CloudWechatLoginPage page;
    page.show();
    // The window has to be exposed so that devicePixelRatioF reflects the screen the page is
    // actually on.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=1"));
    const QPixmap code = page.CodePixmap();
    QVERIFY(!code.isNull());
    // The pixmap carries the widget's ratio, so it is drawn in device pixels and shown at logical
    // size; at ratio 2, a 200-pixel-wide pixmap takes 100 logical pixels, and that must fit within
    // the label's width.
    QCOMPARE(code.devicePixelRatioF(), page.devicePixelRatioF());
    const QSize label = page.findChild<zvLabel*>(QStringLiteral("CodeLabel"))->size();
    QVERIFY(code.width() / code.devicePixelRatioF() <= label.width());
}

void tst_CloudWechatLoginPage::activationAsksForCodeEachTime()
{
    CloudWechatLoginPage page;
    // Every activation asks for a code, even a repeated one; QTRY_COMPARE spins the event loop, so
    // requests sent from queued work still count.
    page.OnPageActivated();
    page.OnPageActivated();
    QTRY_COMPARE(CodeRequests(), 2);
    page.OnPageDeactivated();
    // Deactivation closes the scan URL exactly once.
    QCOMPARE(m_env.Sdk().CallCount(kClose), 1);
}

void tst_CloudWechatLoginPage::reloadAfterExpiryShowsSpinner()
{
    CloudWechatLoginPage page;
    page.show();
    emit PageTestEnv::Engine()->SignalScannedExpired();
    auto* refresh = page.findChild<QFrame*>(QStringLiteral("RefreshFrame"));
    // Clicking the refresh overlay switches to reloading: the overlay hides and the progress
    // spinner shows while the new code is requested.
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(page.State(), CloudWechatLoginPage::StateReloading);
    QVERIFY(refresh->isHidden());
    QVERIFY(!page.findChild<QFrame*>(QStringLiteral("ProgressFrame"))->isHidden());
    QTRY_COMPARE(CodeRequests(), 1);
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=2"));
    // A new code ends the reload and leaves only the code visible, with the spinner hidden again.
    QCOMPARE(Shown(page), QStringList{"CodeLabel"});
}

// After Reload nothing arrives: the spinner gives way to the refresh overlay, so the user can try again.
void tst_CloudWechatLoginPage::silentServiceEndsTheWait()
{
    CloudWechatLoginPage page;
    // Shortens the reload wait so the fall back to expired happens within QTRY_COMPARE's timeout.
    page.SetReloadWait(60);
    page.show();
    emit PageTestEnv::Engine()->SignalScannedExpired();
    page.SlotReload();
    QCOMPARE(page.State(), CloudWechatLoginPage::StateReloading);
    QTRY_COMPARE(page.State(), CloudWechatLoginPage::StateExpired);
    QCOMPARE(Shown(page), (QStringList{"DefaultCodeLbl", "RefreshFrame"}));
    // A code in time stops the clock.
    page.SlotReload();
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=3"));
    // This pause is meant to outlast the reload wait, so a timer left running after the code
    // arrived would have turned the state back to expired by now.
    QTest::qWait(150);
    QCOMPARE(page.State(), CloudWechatLoginPage::StateCodeShown);
}

// A confirmed scan that leads nowhere (Back from the page it led to, or a refused login) leaves the scan page
// with the refresh overlay, one click away from a new code.
void tst_CloudWechatLoginPage::confirmedScanEndsInReload_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("back from binding") << "bind";
    QTest::newRow("back from enterprise selection") << "select";
    QTest::newRow("back from second factor") << "second factor";
    QTest::newRow("login refused") << "refused";
}

void tst_CloudWechatLoginPage::confirmedScanEndsInReload()
{
    QFETCH(QString, path);
    // Builds the whole login window, sized and exposed so the login-way buttons are laid out and
    // visible before they are clicked.
    LoginWidget login;
    login.Init();
    login.resize(820, 560);
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    LoginWayWidget* ways = login.GetCloudLoginWidget()->GetLoginWayWidget();
    // findChildren can return more than one button with this way's name; each visible one is
    // clicked through its UpButton, which opens the scan page.
    for (LoginWayIconButton* button : ways->findChildren<LoginWayIconButton*>(QString::fromLatin1(LoginWayWidget::kWayWechat))) {
        if (button->isVisible())
            QTest::mouseClick(button->UpButton(), Qt::LeftButton);
    }
    auto* page = qobject_cast<CloudWechatLoginPage*>(ways->Page(QString::fromLatin1(LoginWayWidget::kWayWechat)));
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    // Waits for the first code request that comes from showing the page, so the count taken before
    // the refresh click at the end already includes it.
    QTRY_VERIFY(CodeRequests() >= 1);
    emit PageTestEnv::Engine()->SignalCodeParpared(QStringLiteral("https://scan.corvane.local/qr?id=1"));
    // The scanned state has to be reached from the observer's notice alone.
    ScanNotice(scan::SCAN_STATUS_SCANNED);
    QCOMPARE(page->State(), CloudWechatLoginPage::StateScanned);

    // Stays null on the refused path, which leaves no page to go back from.
    QWidget* next = nullptr;
    if (path == QLatin1String("bind")) {
        // An empty identity list sends the confirmed scan to the binding page.
        m_env.Sdk().SetPayload(kConfirmedInfo, QVariant::fromValue(Identities(0)));
        ScanNotice(scan::SCAN_STATUS_CONFIRMED);
        next = login.GetBindPage();
    } else if (path == QLatin1String("select")) {
        m_env.Sdk().SetPayload(kConfirmedInfo, QVariant::fromValue(Identities(2)));
        ScanNotice(scan::SCAN_STATUS_CONFIRMED);
        next = login.GetSelectionPage();
    } else if (path == QLatin1String("second factor")) {
        // A single identity triggers a login by those infos; the test waits for that call, then
        // raises the second-factor page by hand.
        m_env.Sdk().SetPayload(kConfirmedInfo, QVariant::fromValue(Identities(1)));
        ScanNotice(scan::SCAN_STATUS_CONFIRMED);
        m_env.WaitForCalls(kLoginByInfos, 1);
        // The service asks for a second factor instead of signing in.
        login.ShowLoginTwoFactorWidget();
        next = login.GetTwoFactorPage();
    } else {
        m_env.Sdk().SetPayload(kConfirmedInfo, QVariant::fromValue(Identities(1)));
        // The login call answers 901300, and with that no next page is shown.
        m_env.Sdk().SetAnswer(kLoginByInfos, 901300);
        ScanNotice(scan::SCAN_STATUS_CONFIRMED);
        m_env.WaitForCalls(kLoginByInfos, 1);
    }
    if (next) {
        QTRY_COMPARE(login.CurrentPage(), next);
        // Each of these pages has a back arrow with this name; going back must return to the cloud
        // login widget and leave the engine's scan state closed.
        auto* back = next->findChild<QAbstractButton*>(QStringLiteral("LeftArrowBtn"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(login.CurrentPage(), static_cast<QWidget*>(login.GetCloudLoginWidget()));
        QCOMPARE(m_env.Engine()->GetScanState(), int32_t(scan::SCAN_STATUS_CLOSED));
    }
    // Every path ends on the expired page with the refresh overlay, and a single click sends
    // exactly one new code request and switches to reloading.
    QTRY_COMPARE(page->State(), CloudWechatLoginPage::StateExpired);
    QCOMPARE(Shown(*page), (QStringList{"DefaultCodeLbl", "RefreshFrame"}));
    const int before = CodeRequests();
    QTest::mouseClick(page->findChild<QFrame*>(QStringLiteral("RefreshFrame")), Qt::LeftButton);
    QTRY_COMPARE(CodeRequests(), before + 1);
    QCOMPARE(page->State(), CloudWechatLoginPage::StateReloading);
}

void tst_CloudWechatLoginPage::bindingChecksNumber_data()
{
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("refused");
    // With calling code 86, an 11-digit number starting with 12 is refused with toast 131175,
    // while one starting with 13 passes; under 852 even two digits pass.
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
    // The box lists calling codes with a leading plus; a negative index means this code is not
    // offered.
    const int index = box->IndexOfId(QStringLiteral("+") + callingCode);
    QVERIFY(index >= 0);
    // Calls the slot directly rather than changing the box, then checks that the page stored the
    // code without the plus.
    page.SlotNumComboBoxCurrentIndexChanged(index);
    QCOMPARE(page.CallingNumber(), callingCode);
    page.findChild<CompleterComboBox*>(QStringLiteral("AccountEdit"))->setText(number);
    page.OnGetVerifyCode();
    QCOMPARE(PageTestEnv::ToastCodes(), refused ? QList<int>{131175} : QList<int>{});
    // A number that passes opens the Robot_Check pop and shows no toast; a refused number shows
    // the toast and no pop.
    QCOMPARE(ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("Robot_Check")), !refused);
}

void tst_CloudWechatLoginPage::bindingPassesCallingCode()
{
    BindAccountWidget page;
    page.show();
    auto* ok = page.findChild<zvPushButton*>(QStringLiteral("Dark"));
    // The confirm button starts disabled and turns on only once both the number and the
    // verification code are filled in.
    QVERIFY(!ok->isEnabled());
    page.findChild<CompleterComboBox*>(QStringLiteral("AccountEdit"))->setText(QStringLiteral("13800000000"));
    auto* code = page.findChild<LineEdit*>(QStringLiteral("VerificationCodeEdit"));
    QTest::keyClicks(code, QStringLiteral("123456"));
    QVERIFY(ok->isEnabled());
    // Return in the code field submits the form; the bind call must get number, calling code and
    // code as std::string values in that order, with 86 being the code the page holds when none
    // was chosen.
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
