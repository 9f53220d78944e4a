/*
 * Qt Test cases for the login form's controls. They cover the SMS-code button's 59-second
 * countdown driven by engine signals and OnTick, its network check on click, the auto-login
 * checkbox following the engine, retranslation, and the agreement footer's visibility rules. They
 * also cover the guide picture that swaps a still image for a movie label, and a structural check
 * on the guide SVG files. Widgets are children of m_pWindow, which init creates fresh and cleanup
 * deletes. init also resets translations, the region config, the online provider and the toast
 * history after AccountTestEnv's own setup.
 */
#include "AccountTestEnv.h"
#include "vorn/Operations.h"
#include "SignedIn.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "services/OemShmHandler.h"
#include "view/AutoLoginCheckBox.h"
#include "view/CloudMovieLabel.h"
#include "view/LoginVerifyCodeBtn.h"
#include "view/UserAgreementAndPrivacyPolicyCheckbox.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/network/CNetWorkValidSync.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvMovieLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QFile>
#include <QMovie>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>
#include <QXmlStreamReader>

namespace {

// The text the button shows while not counting, in the English texts the tests start with.
const QString kReady = QStringLiteral("Get SMS code");

// Calls the OnTick slot by name, advancing the countdown without waiting on its timer. A failing
// QVERIFY here returns from this helper only, not from the calling test.
void Tick(LoginVerifyCodeBtn* button, int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(button, "OnTick"));
}

// Sets WA_UnderMouse and sends Enter or Leave directly, which gives hover without moving the real
// cursor.
void SetHover(QWidget* widget, bool bHover)
{
    widget->setAttribute(Qt::WA_UnderMouse, bHover);
    QEvent event(bHover ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class tst_LoginControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countdownRunsFrom59To1();
    void successDuringCountdownRestarts();
    void failureAtThirtySecondsReenables();
    void resetStopsCountdown();
    void tickTimerDrivesCountdown();
    void clickChecksNetwork();
    void autoLoginBoxMirrorsEngine();
    void textsFollowLanguage();
    void footerVisibility_data();
    void footerVisibility();
    void footerBackAfterLogout();
    void guidePageSwitchKeepsStill();
    void playCountThenStill();
    void hoverKeepsMovieUntilFinishedAway();
    void movieRunsToTheEnd();
    void guideFadesWholeShapes_data();
    void guideFadesWholeShapes();

private:
    void AgreePrivacy(bool bAgreed);

    // The privacy policy stays unanswered.
    testsupport::AccountTestEnv m_env{testsupport::AccountTestEnv::Options{false}};
    // Parent of every widget a test creates, so resetting it frees them all between tests.
    QScopedPointer<QWidget> m_pWindow;
};

void tst_LoginControls::init()
{
    m_env.SetUp();
    zvTranslateMgr::GetInstance()->Reset();
    zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
    RegionConfig::Instance().Reset();
    // Clears any provider left by an earlier test, such as the lambdas in clickChecksNetwork.
    CNetWorkValidSync::getInstance()->SetOnlineProvider({});
    ToastCenter::GetInstance()->ClearHistory();
    m_pWindow.reset(new QWidget);
}

void tst_LoginControls::cleanup()
{
    m_pWindow.reset();
    m_env.TearDown();
}

// Feeds the policy helper's finish callback with the given answer, then checks that
// HasAgreePrivacyPolicy reports the same answer.
void tst_LoginControls::AgreePrivacy(bool bAgreed)
{
    AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(900200, std::string(), bAgreed);
    QCOMPARE(AgreePrivacyPolicyHelper::GetInstance()->HasAgreePrivacyPolicy(), bAgreed);
}

void tst_LoginControls::countdownRunsFrom59To1()
{
    auto* button = new LoginVerifyCodeBtn(m_pWindow.data());
    QCOMPARE(button->objectName(), QStringLiteral("LoginVerifyCodeBtn"));
    QCOMPARE(button->text(), kReady);
    QVERIFY(button->isEnabled());

    // The click alone starts nothing; the engine's success signal starts the count at 59. Then 58
    // ticks reach 1 s, and the 59th ends the count, restoring the ready text and the enabled
    // state.
    button->click();
    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    QVERIFY(!button->isEnabled());
    QVERIFY(button->IsCounting());
    QCOMPARE(button->text(), QStringLiteral("Resend 59s"));

    Tick(button, 58);
    QCOMPARE(button->SecondsLeft(), 1);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Resend 1s"));

    Tick(button, 1);
    QVERIFY(button->isEnabled());
    QVERIFY(!button->IsCounting());
    QCOMPARE(button->text(), kReady);
}

void tst_LoginControls::successDuringCountdownRestarts()
{
    auto* button = new LoginVerifyCodeBtn(m_pWindow.data());
    auto* other = new LoginVerifyCodeBtn(m_pWindow.data());
    button->click();
    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    Tick(button, 20);
    // After 20 ticks from 59 it reads 39s. A second success restarts from 59 even mid-count.
    QCOMPARE(button->text(), QStringLiteral("Resend 39s"));

    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    QCOMPARE(button->SecondsLeft(), 59);
    QCOMPARE(button->text(), QStringLiteral("Resend 59s"));
    QVERIFY(button->IsCounting());
    // A button that did not ask stays ready.
    QVERIFY(!other->IsCounting());
    QVERIFY(other->isEnabled());
}

void tst_LoginControls::failureAtThirtySecondsReenables()
{
    auto* button = new LoginVerifyCodeBtn(m_pWindow.data());
    button->click();
    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    Tick(button, 29);
    // 29 ticks from 59 leave 30s. The failure signal then re-enables the button at once, and a
    // later success starts a fresh 59-second count.
    QCOMPARE(button->text(), QStringLiteral("Resend 30s"));

    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeFailed(901400);
    QVERIFY(button->isEnabled());
    QVERIFY(!button->IsCounting());
    QCOMPARE(button->text(), kReady);

    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    QCOMPARE(button->SecondsLeft(), 59);
    QCOMPARE(button->text(), QStringLiteral("Resend 59s"));
    QVERIFY(!button->isEnabled());
}

void tst_LoginControls::resetStopsCountdown()
{
    auto* button = new LoginVerifyCodeBtn(m_pWindow.data());
    button->click();
    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    Tick(button, 10);
    // Reset after 10 ticks (49 s left) stops counting and puts SecondsLeft back to 59 even though
    // nothing is counting.
    button->Reset();
    QVERIFY(button->isEnabled());
    QVERIFY(!button->IsCounting());
    QCOMPARE(button->SecondsLeft(), 59);
    QCOMPARE(button->text(), kReady);
}

void tst_LoginControls::tickTimerDrivesCountdown()
{
    auto* button = new LoginVerifyCodeBtn(m_pWindow.data());
    button->click();
    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    // The real timer must lower the count by one within the 3000 ms timeout.
    QTRY_COMPARE_WITH_TIMEOUT(button->SecondsLeft(), 58, 3000);
    QCOMPARE(button->text(), QStringLiteral("Resend 58s"));
}

void tst_LoginControls::clickChecksNetwork()
{
    auto* button = new LoginVerifyCodeBtn(m_pWindow.data());
    QSignalSpy clicked(button, &LoginVerifyCodeBtn::SignalClickAfterCheckNetwork);

    // Offline, the click shows the server-connection toast, emits no SignalClickAfterCheckNetwork
    // and starts no count. Online, the same click emits once.
    CNetWorkValidSync::getInstance()->SetOnlineProvider([] { return false; });
    button->click();
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!ToastCenter::GetInstance()->LastToasts().isEmpty());
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().strText,
             zvTranslateMgr::Tr(QStringLiteral(
                 "ui_base.Unable to connect to the server, check the server configuration or try again later")));
    QVERIFY(!button->IsCounting());

    CNetWorkValidSync::getInstance()->SetOnlineProvider([] { return true; });
    button->click();
    QCOMPARE(clicked.count(), 1);
}

void tst_LoginControls::autoLoginBoxMirrorsEngine()
{
    AccountLoginHelper* engine = testsupport::AccountTestEnv::Engine();
    engine->SetAutoLogin(true);
    // SDK calls run on workers; one at a time keeps their order.
    QTRY_COMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::SetAutoLogin)), 1);
    auto* box = new AutoLoginCheckBox(m_pWindow.data());
    QCOMPARE(box->objectName(), QStringLiteral("AutoLoginCheckBox"));
    // Tab reaches it; a click leaves the focus in the form.
    QCOMPARE(box->focusPolicy(), Qt::TabFocus);
    QCOMPARE(box->text(), QStringLiteral("Stay signed in"));
    // The box starts checked because the engine was set to auto-login before it was created.
    QVERIFY(box->isChecked());

    // Unchecking clears the engine flag and sends a second SetAutoLogin with false. Setting the
    // engine to true again rechecks the box.
    box->click();
    QVERIFY(!engine->IsAutoLogin());
    QVERIFY(!box->isChecked());
    QTRY_COMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::SetAutoLogin)), 2);
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetAutoLogin)).value(0).toBool(), false);

    engine->SetAutoLogin(true);
    QVERIFY(box->isChecked());
    // Lets the pending worker call finish before teardown.
    testsupport::AccountTestEnv::WaitIdle();
}

void tst_LoginControls::textsFollowLanguage()
{
    auto* button = new LoginVerifyCodeBtn(m_pWindow.data());
    auto* box = new AutoLoginCheckBox(m_pWindow.data());
    auto* footer = new UserAgreementAndPrivacyPolicyCheckbox(m_pWindow.data());
    auto* agree = footer->findChild<zvLabel*>(QStringLiteral("BottomTextLabel"));
    QCOMPARE(agree->text(), QStringLiteral("I agree to the"));

    QVERIFY(zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN")));
    // Language changes reach widgets as posted events.
    QTRY_COMPARE(button->text(), QStringLiteral("获取验证码"));
    QCOMPARE(box->text(), QStringLiteral("自动登录"));
    QCOMPARE(agree->text(), QStringLiteral("我已阅读并同意"));

    button->click();
    emit testsupport::AccountTestEnv::Engine()->SignalSendVerifyCodeSuccessed();
    // The countdown text is the translated Resend prefix plus " 59s", so it follows the language
    // too.
    QCOMPARE(button->text(), zvTranslateMgr::Tr(QStringLiteral("ui_base.Resend")) + QStringLiteral(" 59s"));
}

void tst_LoginControls::footerVisibility_data()
{
    // The footer is visible only when the region offers it, the policy was agreed and no one is
    // signed in. Each row other than the first breaks one of these conditions.
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<bool>("visible");
    QTest::newRow("offered, agreed, signed out") << true << true << false << true;
    QTest::newRow("not agreed") << true << false << false << false;
    QTest::newRow("signed in") << true << true << true << false;
    QTest::newRow("region without the footer") << false << true << false << false;
}

void tst_LoginControls::footerVisibility()
{
    QFETCH(bool, offered);
    QFETCH(bool, agreed);
    QFETCH(bool, logged);
    QFETCH(bool, visible);
    if (!offered) {
        // A region list for account.view.login.view without the footer's entry hides the footer.
        QVERIFY(RegionConfig::Instance().LoadFromJson(
            R"({"regions": {"account.view.login.view": ["something_else"]}})"));
    }
    AgreePrivacy(agreed);
    if (logged)
        testsupport::NotifyLoggedIn();

    auto* footer = new UserAgreementAndPrivacyPolicyCheckbox(m_pWindow.data());
    QCOMPARE(footer->objectName(), QStringLiteral("BottomTextBar"));
    // m_pWindow is not shown here, so isVisibleTo tells whether the footer itself is hidden.
    QCOMPARE(footer->isVisibleTo(m_pWindow.data()), visible);

    // Two labels and two link buttons exist whether or not the footer is visible, and the links
    // take focus only by Tab.
    const auto labels = footer->findChildren<zvLabel*>(QStringLiteral("BottomTextLabel"));
    QCOMPARE(labels.size(), 2);
    const auto links = footer->findChildren<zvPushButton*>(QStringLiteral("BottomTextBtn"));
    QCOMPARE(links.size(), 2);
    for (zvPushButton* link : links)
        QCOMPARE(link->focusPolicy(), Qt::TabFocus);
}

void tst_LoginControls::footerBackAfterLogout()
{
    AgreePrivacy(true);
    auto* footer = new UserAgreementAndPrivacyPolicyCheckbox(m_pWindow.data());
    m_pWindow->show();
    QVERIFY(footer->isVisible());

    // Signed in followed by a new agreement answer hides the footer. Logout shows it again, and a
    // refusal hides it once more.
    testsupport::NotifyLoggedIn();
    // Signing in alone does not re-check; the next policy answer does.
    AgreePrivacy(true);
    QVERIFY(!footer->isVisible());

    testsupport::NotifyLoggedOut();
    QVERIFY(footer->isVisible());

    AgreePrivacy(false);
    QVERIFY(!footer->isVisible());
    testsupport::AccountTestEnv::WaitIdle();
}

void tst_LoginControls::guidePageSwitchKeepsStill()
{
    // With the original guide page disabled, neither SetPlayCount nor hover shows a movie, and the
    // still image stays.
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_login_orginal_guide_page"), false);
    auto* guide = new CloudMovieLabel(m_pWindow.data());
    m_pWindow->show();
    guide->SetPlayCount(3, true);
    SetHover(guide, true);
    QVERIFY(guide->StaticLabel()->isVisible());
    QVERIFY(!guide->MovieLabel() || !guide->MovieLabel()->isVisible());
}

void tst_LoginControls::playCountThenStill()
{
    auto* guide = new CloudMovieLabel(m_pWindow.data());
    m_pWindow->show();
    // At first the still image is shown with a loaded pixmap, and no movie label exists yet.
    QVERIFY(guide->StaticLabel()->isVisible());
    QCOMPARE(guide->StaticLabel()->objectName(), QStringLiteral("StaticImageLbl"));
    QVERIFY(!guide->StaticLabel()->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!guide->MovieLabel());

    // SetPlayCount(2, true) creates the movie label and hides the still.
    guide->SetPlayCount(2, true);
    QPointer<zvMovieLabel> movie = guide->MovieLabel();
    QCOMPARE(movie->objectName(), QStringLiteral("CloudMovieLbl"));
    QVERIFY(movie->isVisible());
    QVERIFY(!guide->StaticLabel()->isVisible());

    // Each onFinished lowers the count. 2→1 keeps the movie playing; 1→0 restores the still, and
    // the movie label is deleted later, which is why the QPointer is polled.
    guide->onFinished();
    QCOMPARE(guide->PlayCount(), 1);
    QVERIFY(movie->isVisible());

    guide->onFinished();
    QCOMPARE(guide->PlayCount(), 0);
    QVERIFY(guide->StaticLabel()->isVisible());
    QTRY_VERIFY(movie.isNull());

    // Pointing at the picture plays it again with a new movie label.
    SetHover(guide, true);
    QVERIFY(guide->MovieLabel() && guide->MovieLabel()->isVisible());
    QVERIFY(!guide->StaticLabel()->isVisible());
}

void tst_LoginControls::hoverKeepsMovieUntilFinishedAway()
{
    auto* guide = new CloudMovieLabel(m_pWindow.data());
    m_pWindow->show();
    guide->SetPlayCount(1, true);
    SetHover(guide, true);

    // A finish while hovered keeps the movie even at count 0. After leaving, the next finish shows
    // the still and drops the movie label.
    guide->onFinished();
    QCOMPARE(guide->PlayCount(), 0);
    QVERIFY(guide->MovieLabel() && guide->MovieLabel()->isVisible());

    SetHover(guide, false);
    QVERIFY(guide->MovieLabel()->isVisible());
    guide->onFinished();
    QVERIFY(guide->StaticLabel()->isVisible());
    QTRY_VERIFY(!guide->MovieLabel());
}

void tst_LoginControls::movieRunsToTheEnd()
{
    auto* guide = new CloudMovieLabel(m_pWindow.data());
    // Requested before the window is shown, the real movie has more than one frame and plays.
    // Within 5 s it ends by itself and the still returns.
    guide->SetPlayCount(1, false);
    m_pWindow->show();
    QVERIFY(guide->MovieLabel()->FrameCount() > 1);
    QVERIFY(guide->MovieLabel()->isVisible());
    QVERIFY(guide->MovieLabel()->IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(guide->StaticLabel()->isVisible(), 5000);
    QTRY_VERIFY(!guide->MovieLabel());
}

// The renderer lays a see-through group's children over one another one by one, and a shape's stroke over
// its own fill: anything that fades must be one shape with one paint, or the fading cloud shows its circles
// through each other and the camera a seam.
void tst_LoginControls::guideFadesWholeShapes_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("movie") << QStringLiteral(":/account/images/cloud_guide_movie.svg");
    QTest::newRow("still") << QStringLiteral(":/account/images/cloud_guide_still.svg");
}

void tst_LoginControls::guideFadesWholeShapes()
{
    QFETCH(QString, file);
    QFile svg(file);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    // One entry per open XML element: its name, whether it or an ancestor has opacity below 0.999,
    // and whether fill and stroke end up painted after inheritance. shapes counts faded shapes,
    // and only for the outermost faded element.
    struct Open
    {
        QString name;
        bool bFaded;
        bool bFill;
        bool bStroke;
        int shapes;
    };
    // An absent attribute inherits the parent's value; a present one paints unless it is exactly
    // "none".
    const auto painted = [](const QXmlStreamAttributes& attrs, const char* name, bool inherited) {
        if (!attrs.hasAttribute(QLatin1String(name)))
            return inherited;
        return attrs.value(QLatin1String(name)) != QLatin1String("none");
    };
    const QStringList shapes{QStringLiteral("path"), QStringLiteral("circle"), QStringLiteral("rect"),
                             QStringLiteral("ellipse"), QStringLiteral("polygon"), QStringLiteral("polyline")};
    QList<Open> stack;
    QStringList faults;
    int faded = 0;
    QXmlStreamReader xml(&svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes attrs = xml.attributes();
            // The root starts with fill painted and stroke not, matching SVG defaults.
            const Open parent = stack.isEmpty() ? Open{QString(), false, true, false, 0} : stack.last();
            const bool bOpacity = attrs.hasAttribute(QLatin1String("opacity"));
            // Opacity 0.999 or above counts as opaque. Example: opacity="0.5" fades this element
            // and everything inside it.
            const bool bFaded = parent.bFaded || (bOpacity && attrs.value(QLatin1String("opacity")).toDouble() < 0.999);
            Open element{xml.name().toString(), bFaded, painted(attrs, "fill", parent.bFill),
                         painted(attrs, "stroke", parent.bStroke), 0};
            const bool bShape = shapes.contains(element.name);
            if (bShape && bFaded) {
                ++faded;
                if (element.bFill && element.bStroke)
                    faults << QStringLiteral("line %1: a fading %2 with a fill and a stroke").arg(xml.lineNumber()).arg(element.name);
                // The nearest fading group holds one shape at most.
                for (int i = stack.size() - 1; i >= 0; --i) {
                    // Walks up from the innermost open element to the outermost faded one, the
                    // faded element whose parent is unfaded or which sits at the root. Its second
                    // shape is reported once, since the check matches the count 2 only.
                    if (stack.at(i).bFaded && (i == 0 || !stack.at(i - 1).bFaded)) {
                        if (++stack[i].shapes == 2)
                            faults << QStringLiteral("line %1: a fading group of several shapes").arg(xml.lineNumber());
                        break;
                    }
                }
            }
            // Every start element is pushed, shape or not, so each end element pops its own entry.
            stack << element;
        } else if (xml.isEndElement() && !stack.isEmpty()) {
            stack.removeLast();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The movie file must contain at least one faded shape, so a file with nothing fading cannot
    // pass this check.
    if (file.contains(QLatin1String("movie")))
        QVERIFY(faded > 0);
}

QTEST_MAIN(tst_LoginControls)
#include "tst_logincontrols.moc"
