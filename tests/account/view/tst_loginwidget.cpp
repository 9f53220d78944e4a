/*
 * Tests the login widget by driving it through ViewTestEnv's engine, its scripted SDK backend, the
 * router's StandIns values and the public settings. Each test builds a LoginWidget with Make,
 * which runs Init and shows it. The test then feeds engine signals, banner messages or sign-on
 * answers, and checks which page the stack shows, what was logged, which toasts appeared and how
 * often SDK operations ran. init swaps in a page factory that makes plain LoginPageBase pages and
 * clears the banner message. cleanup deletes every widget still alive, then tears the environment
 * down.
 */
#include "FakeAccountInterface.h"
#include "ViewTestEnv.h"

#include "view/AccountSelectionWidget.h"
#include "view/BindAccountWidget.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"
#include "view/SetPasswordPage.h"
#include "services/AccountAbilityHelper.h"

#include "ui_base/modal/ModalPopMgr.h"
#include "vorn/Operations.h"
#include "vorn/common_info.h"

#include <QLabel>
#include <QLineEdit>

#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/widget/BroadcastTip.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/account.h"
#include "zv_router/ztms.h"

using zv_router::StandIns;
using vorn::grand_account::LoginUserInfo;

namespace {

// Builds a banner message that carries both a Chinese and an other-language text and link; only
// the id and display mode vary, so tests can check id-based closing and the ONCE versus other
// modes.
zv_router::ztms::StaticTextMessage Message(const QString& id, const QString& mode)
{
    zv_router::ztms::StaticTextMessage message;
    message.id = id;
    message.displayMode = mode;
    message.textCn = QStringLiteral("维护通知");
    message.urlCn = QStringLiteral("https://notice.example/cn");
    message.textOther = QStringLiteral("Maintenance notice");
    message.urlOther = QStringLiteral("https://notice.example/en");
    return message;
}

void Publish(const zv_router::ztms::StaticTextMessage& message, bool inTime = true)
{
    StandIns::Instance().SetValue(QStringLiteral("ztms.GetStaticTextMessageList"), QVariant::fromValue(message));
    StandIns::Instance().SetValue(QStringLiteral("ztms.IsTextInTime"), inTime);
    emit zv_router::ztms::getNotifier()->UpdateStaticTextMsg();
}

// Both accountId and partyName get the same id; status is the value accountLoaded's rows vary,
// where the row names treat 1 as usable and 0 as not.
LoginUserInfo Identity(const char* id, int status)
{
    LoginUserInfo info;
    info.accountId = id;
    info.partyName = id;
    info.status = status;
    return info;
}

} // namespace

class TstLoginWidget : public QObject
{
    Q_OBJECT

    ViewTestEnv m_env;

    // A login widget as the home window makes it, shown, with a light page for every login way.
    LoginWidget* Make()
    {
        // The widget has no parent and is owned through m_widgets until cleanup; Init runs before
        // show, as the home window does it.
        auto* widget = new LoginWidget;
        widget->Init();
        widget->resize(820, 520);
        widget->show();
        m_widgets.append(widget);
        return widget;
    }
    // Held as QPointer so a widget a test deletes itself (onceBannerStaysClosed does) turns null,
    // and cleanup's delete of a null pointer does nothing.
    QList<QPointer<LoginWidget>> m_widgets;

private slots:
    void init()
    {
        m_env.SetUp();
        // Each way gets a bare LoginPageBase named after the way, so CloudLoginWidget builds its
        // row without the real login pages.
        LoginWayWidget::SetPageFactory(
            [](const QString& way, QWidget* parent) -> LoginPageBase* {
                auto* page = new LoginPageBase(parent);
                page->setObjectName(way);
                return page;
            });
        // An empty message is stored so a banner published by an earlier test cannot show in this
        // one; tests that want a banner publish after this.
        StandIns::Instance().SetValue(QStringLiteral("ztms.GetStaticTextMessageList"),
                                      QVariant::fromValue(zv_router::ztms::StaticTextMessage()));
    }
    void cleanup()
    {
        // qAsConst keeps the list from detaching while it is iterated; pointers already nulled by
        // a test's own delete are skipped harmlessly.
        for (const QPointer<LoginWidget>& widget : qAsConst(m_widgets))
            delete widget.data();
        m_widgets.clear();
        // The environment is torn down only after the widgets are gone, so their destructors still
        // run against a set-up environment.
        m_env.TearDown();
    }

    // Only the cloud login page is in the stack at start; the two-factor page is added by its
    // first show.
    void startsOnTheCloudLoginPage()
    {
        LoginWidget* widget = Make();
        // The other pages are made when first needed, once each.
        QCOMPARE(widget->GetPageStack()->count(), 1);
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        widget->ShowLoginTwoFactorWidget();
        QCOMPARE(widget->CurrentPage(), widget->GetTwoFactorPage());
        // Asking twice returns the same pointer, and the count of 2 below shows no second page was
        // made.
        QCOMPARE(widget->GetTwoFactorPage(), widget->GetTwoFactorPage());
        QCOMPARE(widget->GetPageStack()->count(), 2);
        QVERIFY(m_env.Logged(QStringLiteral("LoginWidget: LoginWidget::Init")));
        QVERIFY(!widget->GetBanner()->isVisible());
    }

    // Built while its window is hidden, the login area waits for the window: nothing in it is polished (or
    // laid out) before the window shows, and all of it shows with the window; ways switch as before.
    void loginAreaShowsWithItsWindow()
    {
        // Built without Make so the window stays hidden while the checks below run.
        auto* widget = new LoginWidget;
        m_widgets.append(widget);
        widget->Init();
        CloudLoginWidget* cloud = widget->GetCloudLoginWidget();
        LoginWayWidget* ways = cloud->GetLoginWayWidget();
        QWidget* first = ways->Pages().value(ways->CurrentWay());
        QVERIFY(first);
        QVERIFY(!ways->Buttons().isEmpty());
        // isHidden is false for each part even though nothing is visible yet, because the parts
        // were not hidden explicitly and only wait for their window.
        for (QWidget* part : QList<QWidget*>{cloud, first, ways->Buttons().first(), cloud->GetMidLine()}) {
            QVERIFY(!part->isHidden());
            // The polished flag must still be unset on every part; QVERIFY2 prints the class of
            // the part that failed.
            QVERIFY2(!part->testAttribute(Qt::WA_WState_Polished), part->metaObject()->className());
        }
        widget->resize(820, 520);
        widget->show();
        // Waits until the window system has exposed the window, so visibility below reflects a
        // real show.
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QVERIFY(cloud->isVisible());
        QVERIFY(first->isVisible());
        QVERIFY(cloud->GetMidLine()->isVisible());
        for (LoginWayIconButton* button : ways->Buttons())
            QVERIFY(button->isVisible());

        // Clicks the first offered way, then the button that now stands for the original way, and
        // checks that the two pages swap visibility both times.
        const QString firstWay = ways->CurrentWay();
        LoginWayIconButton* button = ways->Buttons().first();
        const QString other = button->objectName();
        QTest::mouseClick(button->UpButton(), Qt::LeftButton);
        // QTRY lets the switch finish even if it is delivered later than the click.
        QTRY_COMPARE(ways->CurrentWay(), other);
        QVERIFY(ways->Pages().value(other)->isVisible());
        QVERIFY(first->isHidden());
        for (LoginWayIconButton* shown : ways->Buttons()) {
            if (shown->objectName() == firstWay)
                QTest::mouseClick(shown->UpButton(), Qt::LeftButton);
        }
        QTRY_VERIFY(first->isVisible());
        QVERIFY(ways->Pages().value(other)->isHidden());
    }

    // The engine's answers reach a widget whose Init ran twice once each.
    void initTwiceConnectsOnce()
    {
        LoginWidget* widget = Make();
        // A second Init on the same widget; the single failure log line below shows its engine
        // connections were not doubled.
        widget->Init();
        emit ViewTestEnv::Engine()->SignalQueryThirdPartyAuthInfoFinished(901300);
        QCOMPARE(m_env.CountLogged(QStringLiteral("OnQueryThirdPartyAuthInfoFinished failed[901300]")), 1);
        // From the binding page, the logout-done signal brings back the cloud login page.
        widget->ShowBindAccountWidget();
        emit ViewTestEnv::Engine()->SignalLogoutDone();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
    }

    // A "ONCE" message closed by the user stays away, also in the next run; a new id shows again.
    void onceBannerStaysClosed()
    {
        // Published before the widget is made, so the banner must pick the message up while being
        // built.
        Publish(Message(QStringLiteral("m-1"), QStringLiteral("ONCE")));
        {
            LoginWidget* widget = Make();
            BroadcastTip* banner = widget->GetBanner();
            QVERIFY(banner->isVisible());
            QCOMPARE(banner->TipText(), QStringLiteral("Maintenance notice"));
            QCOMPARE(banner->OpenUrl(), QUrl(QStringLiteral("https://notice.example/en")));
            banner->CloseButton()->click();
            QVERIFY(!banner->isVisible());
            // Closing a ONCE banner stores its id in the settings, which is how the next widget
            // knows it was closed.
            QCOMPARE(PublicEnv::Instance()->GetString(QStringLiteral("general.home_closed_text_msg_id")),
                     QStringLiteral("m-1"));
            // Deleting the widget stands for the end of a run; the stored id outlives it.
            delete widget;
        }
        // Next start: same id, still closed.
        LoginWidget* next = Make();
        QVERIFY(!next->GetBanner()->isVisible());
        // A different id does not match the stored one, so the banner shows again on the same
        // widget.
        Publish(Message(QStringLiteral("m-2"), QStringLiteral("ONCE")));
        QVERIFY(next->GetBanner()->isVisible());
    }

    // Other messages stay closed for this run only.
    void otherBannerReturnsAtTheNextStart()
    {
        // DAILY is not ONCE, so closing it is kept on the widget only.
        Publish(Message(QStringLiteral("d-1"), QStringLiteral("DAILY")));
        LoginWidget* widget = Make();
        QVERIFY(widget->GetBanner()->isVisible());
        widget->GetBanner()->CloseButton()->click();
        QVERIFY(widget->IsBannerClosed());
        // Re-publishing the same message does not bring the banner back on the widget that closed
        // it.
        emit zv_router::ztms::getNotifier()->UpdateStaticTextMsg();
        QVERIFY(!widget->GetBanner()->isVisible());
        // A fresh widget has no closed flag and nothing was stored, so the banner shows again.
        LoginWidget* next = Make();
        QVERIFY(next->GetBanner()->isVisible());
    }

    void bannerFollowsLanguageAndPeriod()
    {
        Publish(Message(QStringLiteral("m-3"), QStringLiteral("ONCE")));
        LoginWidget* widget = Make();
        // After the language switch the Chinese text and link are used; QTRY allows the
        // retranslation to arrive later.
        zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN"));
        QTRY_COMPARE(widget->GetBanner()->TipText(), QStringLiteral("维护通知"));
        QCOMPARE(widget->GetBanner()->OpenUrl(), QUrl(QStringLiteral("https://notice.example/cn")));
        // The same id published with inTime false hides the banner that was showing.
        Publish(Message(QStringLiteral("m-3"), QStringLiteral("ONCE")), false);
        QVERIFY(!widget->GetBanner()->isVisible());
    }

    void bannerRejectsBadMessages()
    {
        // No id: nothing shows, and the log says why.
        Publish(Message(QString(), QStringLiteral("ONCE")));
        LoginWidget* widget = Make();
        QVERIFY(!widget->GetBanner()->isVisible());
        QVERIFY(m_env.Logged(QStringLiteral("Banner message without id ignored.")));
        // A link that is no web address is dropped; the text still shows.
        auto message = Message(QStringLiteral("m-4"), QStringLiteral("ONCE"));
        // The link is replaced by a file link, which is not a web address, so only the link button
        // goes.
        message.urlOther = QStringLiteral("file:///etc/passwd");
        Publish(message);
        QVERIFY(widget->GetBanner()->isVisible());
        QVERIFY(!widget->GetBanner()->LinkButton()->isVisible());
        // No text: no banner.
        message.textOther.clear();
        Publish(message);
        QVERIFY(!widget->GetBanner()->isVisible());
    }

    // Each row gives the identities' statuses, whether the selection page should show, and whether
    // the widget should log out instead.
    void accountLoaded_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("two identities, one usable") << QList<int>{1, 0} << true << false;
        QTest::newRow("one unusable identity") << QList<int>{0} << false << true;
        QTest::newRow("one usable identity") << QList<int>{1} << false << false;
    }
    // The engine asks for a choice; the selection page is made on that first request.
    void accountLoaded()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(bool, selection);
        QFETCH(bool, loggedOut);
        LoginWidget* widget = Make();
        vorn::grand_account::LoginUserInfos infos;
        int n = 0;
        // n++ == 0 holds only for the first identity, so it is named "a" and every later one "b".
        for (int status : statuses)
            infos.accountInfos.push_back(Identity(n++ == 0 ? "a" : "b", status));
        ViewTestEnv::Engine()->UpdateAccountList(infos);
        // Clears earlier toasts so the checks below see only what the selection request raised.
        ToastCenter::GetInstance()->ClearHistory();
        // The router's logout reaches the account interface the host sees.
        FakeAccountInterface router;
        zv_router::account::registerInterface(&router);
        // The guard unregisters the fake interface when the test returns, including the early
        // return a failed QCOMPARE makes.
        struct Unregister
        {
            ~Unregister() { zv_router::account::unregisterInterface(); }
        } unregister;
        // Counted before the signal so only refusals caused by this request are compared.
        const int refusalsBefore = m_env.CountLogged(QStringLiteral("AccountLoaded: no available identity."));
        emit ViewTestEnv::Engine()->SignalNeedSelecteEnterprise();

        auto* page = widget->findChild<AccountSelectionWidget*>();
        // False both when no selection page exists and when one exists but is not current.
        QCOMPARE(page && widget->CurrentPage() == page, selection);
        if (selection)
            QCOMPARE(page->ItemButtons().size(), statuses.size());
        QCOMPARE(router.logoutCount, loggedOut ? 1 : 0);
        QCOMPARE(m_env.CountLogged(QStringLiteral("AccountLoaded: no available identity.")) - refusalsBefore,
                 loggedOut ? 1 : 0);
        if (loggedOut) {
            QVERIFY(!ToastCenter::GetInstance()->LastToasts().isEmpty());
            QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().nTipCode, 131078);
            QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().nTipType, 2);
        } else {
            QVERIFY(ToastCenter::GetInstance()->LastToasts().isEmpty());
        }
        // Only a single usable identity is expected to set the enterprise, so SetEnterprise runs
        // once there; QTRY allows the call to come later.
        if (statuses == QList<int>{1})
            QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("SetEnterprise")), 1);
        else
            QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("SetEnterprise")), 0);
    }

    // One row per secondary page that offers a way back to the login page.
    void secondaryPagesReturnToTheLoginPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("enterprise") << "enterprise";
        QTest::newRow("selection") << "selection";
        QTest::newRow("two-factor") << "two-factor";
        QTest::newRow("binding") << "binding";
        QTest::newRow("set password") << "set password";
    }
    // Back from a secondary page: the engine's Logout ends what the page was part of, then the login page shows.
    void secondaryPagesReturnToTheLoginPage()
    {
        QFETCH(QString, page);
        LoginWidget* widget = Make();
        QWidget* shown = nullptr;
        if (page == "enterprise") {
            widget->ShowEnterpriseAuthLoginWidget();
            shown = widget->GetEnterprisePage();
        } else if (page == "selection") {
            shown = widget->GetSelectionPage();
        } else if (page == "two-factor") {
            widget->ShowLoginTwoFactorWidget();
            shown = widget->GetTwoFactorPage();
        } else if (page == "binding") {
            emit ViewTestEnv::Engine()->SignalNeedBindAccount();
            shown = widget->GetBindPage();
        } else {
            emit AccountWindowMgr::GetInstance()->SignalShowSetPasswordPage();
            shown = widget->GetSetPasswordPage();
        }
        QVERIFY(shown);
        // Both counters are read before returning, so only the logout and cancel caused by
        // ReturnLogin are compared.
        const int logoutsBefore = m_env.CountLogged(QStringLiteral("Logout,old m_stateCurrent["));
        const int cancelsBefore = m_env.Sdk().CallCount(QStringLiteral("CancelLogin"));
        // Calls ReturnLogin by name, so every page must expose it as a slot or invokable method;
        // invokeMethod returns false otherwise.
        QVERIFY(QMetaObject::invokeMethod(shown, "ReturnLogin"));
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        QCOMPARE(m_env.CountLogged(QStringLiteral("Logout,old m_stateCurrent[")) - logoutsBefore, 1);
        // QTRY because CancelLogin may reach the backend after the page has already switched.
        QTRY_VERIFY(m_env.Sdk().CallCount(QStringLiteral("CancelLogin")) > cancelsBefore);
        // After the logout the engine is back in login state 0.
        QCOMPARE(ViewTestEnv::Engine()->GetLoginState(), 0);
    }

    // The engine leaves a secondary page on its own signals, without a logout.
    void engineReturnsToTheLoginPage()
    {
        LoginWidget* widget = Make();
        emit AccountWindowMgr::GetInstance()->SignalShowSetPasswordPage();
        // Cast to QWidget so QCOMPARE compares two pointers of the same type.
        QCOMPARE(widget->CurrentPage(), static_cast<QWidget*>(widget->GetSetPasswordPage()));
        const int logoutsBefore = m_env.CountLogged(QStringLiteral("Logout,old m_stateCurrent["));
        emit ViewTestEnv::Engine()->SignalReturnLoginPage(true);
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        // A bind request followed by logout-done still ends on the cloud login page, and no logout
        // line is logged throughout.
        emit ViewTestEnv::Engine()->SignalNeedBindAccount();
        emit ViewTestEnv::Engine()->SignalLogoutDone();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        QCOMPARE(m_env.CountLogged(QStringLiteral("Logout,old m_stateCurrent[")), logoutsBefore);
    }

    // Type 0 and 1 are cast to FactorType; an empty destination must leave the page unshown.
    void twoFactorPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("shown");
        QTest::newRow("mobile") << 0 << "138****0000" << true;
        QTest::newRow("e-mail") << 1 << "d***@x.test" << true;
        QTest::newRow("no destination") << 0 << "" << false;
    }
    void twoFactorPage()
    {
        QFETCH(int, type);
        QFETCH(QString, destination);
        QFETCH(bool, shown);
        LoginWidget* widget = Make();
        vorn::grand_account::AuthFactor factor;
        factor.type = static_cast<vorn::grand_account::FactorType>(type);
        factor.destination = destination.toStdString();
        // One factor is passed; the page made for it must show its type and destination.
        ViewTestEnv::Engine()->OnNeedTwoFactorAuth({factor});
        // Made by this first request, and handed the factor: its hint names where the code goes.
        auto* page = widget->findChild<LoginTwoFactorWidget*>();
        QCOMPARE(page && widget->CurrentPage() == page, shown);
        if (!shown)
            return;
        QCOMPARE(page->FactorType(), type);
        // The hint label must name the destination, and every code field must start empty.
        const QString hint = page->findChild<QLabel*>(QStringLiteral("VerifyCodeWillSendTo"))->text();
        QVERIFY2(hint.contains(destination), qPrintable(hint));
        for (QLineEdit* edit : page->findChildren<QLineEdit*>(QStringLiteral("Edit")))
            QVERIFY(edit->text().isEmpty());
    }

    // The tenant mode in the service feature decides whether the enterprise page shows and how
    // many sign-on queries follow.
    void tenantModeAndSignOnAnswers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("enterprisePage");
        QTest::addColumn<int>("queries");
        QTest::newRow("mode 1: page and query") << 1 << true << 1;
        QTest::newRow("mode 2: page only") << 2 << true << 0;
        QTest::newRow("other mode: nothing") << 0 << false << 0;
    }
    // The ability module's answer decides the page; a sign-on answer then fills the page made for it.
    void tenantModeAndSignOnAnswers()
    {
        QFETCH(int, mode);
        QFETCH(bool, enterprisePage);
        QFETCH(int, queries);
        LoginWidget* widget = Make();
        vorn::common_info::ServiceFeature feature;
        feature.tenantServiceFeatureMode = mode;
        // The scripted payload for QueryServiceFeature carries the mode this row tests.
        m_env.Sdk().SetPayload(QString::fromLatin1(vorn::op::common_info::QueryServiceFeature),
                               QVariant::fromValue(feature));
        // The sign-on payload is set up front so that, in mode 1, the query the widget sends is
        // answered with a name.
        AnswerSignOn("Acme Robotics", 0);
        // The progress window of the query that asked for the mode goes once the mode is known.
        PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
        AccountWindowMgr::GetInstance()->ShowLoginProgress(QStringLiteral("tst_LoginWidget"));
        QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
        QSignalSpy tenant(AccountAbilityHelper::GetInstance(), &AccountAbilityHelper::signalQueryTenantModeFinished);
        // Starts the feature query; the spy waits for the mode answer that follows it.
        AccountAbilityHelper::GetInstance()->GetServiceFeature();
        QTRY_COMPARE(tenant.count(), 1);

        auto* page = widget->findChild<EnterpriseAuthLoginWidget*>();
        QCOMPARE(page && widget->CurrentPage() == page, enterprisePage);
        // Whatever the mode, the progress window opened above is gone once the answer is handled.
        QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));
        QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("QueryThirdPartyAuthInfoV3")), queries);
        if (queries)
            QTRY_COMPARE(page->TitleText(), QStringLiteral("Acme Robotics"));

        // A failed sign-on answer: its toast, and the login page.
        widget->ShowCloudLoginWidget();
        // A failed answer raises a toast with its code and shows the login page.
        emit ViewTestEnv::Engine()->SignalQueryThirdPartyAuthInfoFinished(901000);
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().nTipCode, 901000);
        // A new server while the enterprise page is up goes back to the login page.
        widget->ShowEnterpriseAuthLoginWidget();
        // The second emit, with the login page already current, leaves it current.
        emit ViewTestEnv::Engine()->SignalDispatcherHostChanged();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        emit ViewTestEnv::Engine()->SignalDispatcherHostChanged();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
    }

    // The third row has no name, so the title falls back to the domain the test sets.
    void signOnAnswerOnFirstUse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("authType");
        QTest::addColumn<QString>("title");
        QTest::newRow("enterprise account") << "Acme Robotics" << 0 << "Acme Robotics";
        QTest::newRow("single sign-on") << "Cobalt Labs" << 1 << "Cobalt Labs";
        QTest::newRow("answer without a name") << "" << 0 << "nameless.corvane.local";
    }
    // The first answer of a run reaches a login widget whose enterprise page does not exist yet, as when a
    // person first uses the enterprise way: the page made for the answer still gets it.
    void signOnAnswerOnFirstUse()
    {
        QFETCH(QString, name);
        QFETCH(int, authType);
        QFETCH(QString, title);
        LoginWidget* widget = Make();
        // No enterprise page exists before the first answer.
        QVERIFY(!widget->findChild<EnterpriseAuthLoginWidget*>());
        AnswerSignOn(name, authType);
        AccountLoginHelper* engine = ViewTestEnv::Engine();
        // The domain is set before the request, so a nameless answer has a title to fall back on.
        engine->SetThirdPartyDomain(QStringLiteral("nameless.corvane.local"));
        engine->RequestThirdPartyInfo(QString());
        QTRY_VERIFY(widget->findChild<EnterpriseAuthLoginWidget*>());
        auto* page = widget->findChild<EnterpriseAuthLoginWidget*>();
        QCOMPARE(widget->CurrentPage(), static_cast<QWidget*>(page));
        QCOMPARE(page->TitleText(), title);
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("TitleLbl"))->text().isEmpty());
        // Only authType 1 fetches a sign-on URL, and it also turns on auto login.
        QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("GetSsoUrl")), authType == 1 ? 1 : 0);
        QCOMPARE(engine->IsAutoLogin(), authType == 1);
        // The next answer reaches the page once only.
        AnswerSignOn(QStringLiteral("Acme Robotics"), 1);
        engine->RequestThirdPartyInfo(QString());
        QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("GetSsoUrl")), authType == 1 ? 2 : 1);
        // Waits a little and counts again, so a duplicate delivery would show up as an extra call.
        QTest::qWait(50);
        QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("GetSsoUrl")), authType == 1 ? 2 : 1);
    }

    // Answers that come late or overtake each other: only the latest request's answer shows, once, and a
    // query that is never answered leaves the login page as it was.
    void lateAndOvertakenSignOnAnswers()
    {
        LoginWidget* widget = Make();
        AccountLoginHelper* engine = ViewTestEnv::Engine();
        const QString op = QStringLiteral("QueryThirdPartyAuthInfoV3");
        // Later mode holds each answer until ReleasePending, so the two requests below stay open
        // together.
        m_env.Sdk().SetMode(op, vorn::ScriptedBackend::AnswerMode::Later);
        QSignalSpy answered(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished);
        AnswerSignOn(QStringLiteral("Bluefin Studio"), 0);
        engine->RequestThirdPartyInfo(QString());
        AnswerSignOn(QStringLiteral("Acme Robotics"), 0);
        engine->RequestThirdPartyInfo(QString());
        // Both requests are pending, and while they are, the login page stays current and no
        // enterprise page exists.
        QTRY_COMPARE(m_env.Sdk().PendingCount(op), 2);
        QTest::qWait(50);
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        QVERIFY(!widget->findChild<EnterpriseAuthLoginWidget*>());

        // Releasing both answers yields a single finished signal, still one after a short wait.
        QCOMPARE(m_env.Sdk().ReleasePending(op), 2);
        QTRY_COMPARE(answered.count(), 1);
        QTest::qWait(50);
        QCOMPARE(answered.count(), 1);
        auto* page = widget->findChild<EnterpriseAuthLoginWidget*>();
        QVERIFY(page);
        QCOMPARE(widget->CurrentPage(), static_cast<QWidget*>(page));
        // The title is the second request's name, so only the latest answer was applied, onto a
        // single page.
        QCOMPARE(page->TitleText(), QStringLiteral("Acme Robotics"));
        QCOMPARE(widget->findChildren<EnterpriseAuthLoginWidget*>().size(), 1);
    }

private:
    // Sets the payload the next QueryThirdPartyAuthInfoV3 call returns; it answers nothing by
    // itself.
    void AnswerSignOn(const QString& name, int authType)
    {
        vorn::grand_account::ThirdPartyInfo info;
        info.partyName = name.toStdString();
        info.partyId = "party-test";
        info.domain = "nameless.corvane.local";
        info.authType = authType;
        m_env.Sdk().SetPayload(QStringLiteral("QueryThirdPartyAuthInfoV3"), QVariant::fromValue(info));
    }
};

// QTEST_MAIN creates the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstLoginWidget)
#include "tst_loginwidget.moc"
