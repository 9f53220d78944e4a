#include "ViewTestEnv.h"

#include "view/AccountSelectionWidget.h"
#include "view/BindAccountWidget.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/LoginWidget.h"
#include "view/SetPasswordPage.h"

#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/widget/BroadcastTip.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/ztms.h"

using zv_router::StandIns;
using vorn::grand_account::LoginUserInfo;

namespace {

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
        auto* widget = new LoginWidget;
        widget->Init();
        widget->resize(820, 520);
        widget->show();
        m_widgets.append(widget);
        return widget;
    }
    QList<QPointer<LoginWidget>> m_widgets;

private slots:
    void init()
    {
        m_env.SetUp();
        LoginWayWidget::SetPageFactory(
            [](const QString& way, QWidget* parent) -> LoginPageBase* {
                auto* page = new LoginPageBase(parent);
                page->setObjectName(way);
                return page;
            });
        StandIns::Instance().SetValue(QStringLiteral("ztms.GetStaticTextMessageList"),
                                      QVariant::fromValue(zv_router::ztms::StaticTextMessage()));
    }
    void cleanup()
    {
        for (const QPointer<LoginWidget>& widget : qAsConst(m_widgets))
            delete widget.data();
        m_widgets.clear();
        m_env.TearDown();
    }

    void startsOnTheCloudLoginPage()
    {
        LoginWidget* widget = Make();
        // The other pages are made when first needed, once each.
        QCOMPARE(widget->GetPageStack()->count(), 1);
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        widget->ShowLoginTwoFactorWidget();
        QCOMPARE(widget->CurrentPage(), widget->GetTwoFactorPage());
        QCOMPARE(widget->GetTwoFactorPage(), widget->GetTwoFactorPage());
        QCOMPARE(widget->GetPageStack()->count(), 2);
        QVERIFY(m_env.Logged(QStringLiteral("LoginWidget: LoginWidget::Init")));
        QVERIFY(!widget->GetBanner()->isVisible());
    }

    // The engine's answers reach a widget whose Init ran twice once each.
    void initTwiceConnectsOnce()
    {
        LoginWidget* widget = Make();
        widget->Init();
        emit ViewTestEnv::Engine()->SignalQueryThirdPartyAuthInfoFinished(901300);
        QCOMPARE(m_env.CountLogged(QStringLiteral("OnQueryThirdPartyAuthInfoFinished failed[901300]")), 1);
        widget->ShowBindAccountWidget();
        emit ViewTestEnv::Engine()->SignalLogoutDone();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
    }

    // A "ONCE" message closed by the user stays away, also in the next run; a new id shows again.
    void onceBannerStaysClosed()
    {
        Publish(Message(QStringLiteral("m-1"), QStringLiteral("ONCE")));
        {
            LoginWidget* widget = Make();
            BroadcastTip* banner = widget->GetBanner();
            QVERIFY(banner->isVisible());
            QCOMPARE(banner->TipText(), QStringLiteral("Maintenance notice"));
            QCOMPARE(banner->OpenUrl(), QUrl(QStringLiteral("https://notice.example/en")));
            banner->CloseButton()->click();
            QVERIFY(!banner->isVisible());
            QCOMPARE(PublicEnv::Instance()->GetString(QStringLiteral("general.home_closed_text_msg_id")),
                     QStringLiteral("m-1"));
            delete widget;
        }
        // Next start: same id, still closed.
        LoginWidget* next = Make();
        QVERIFY(!next->GetBanner()->isVisible());
        Publish(Message(QStringLiteral("m-2"), QStringLiteral("ONCE")));
        QVERIFY(next->GetBanner()->isVisible());
    }

    // Other messages stay closed for this run only.
    void otherBannerReturnsAtTheNextStart()
    {
        Publish(Message(QStringLiteral("d-1"), QStringLiteral("DAILY")));
        LoginWidget* widget = Make();
        QVERIFY(widget->GetBanner()->isVisible());
        widget->GetBanner()->CloseButton()->click();
        QVERIFY(widget->IsBannerClosed());
        emit zv_router::ztms::getNotifier()->UpdateStaticTextMsg();
        QVERIFY(!widget->GetBanner()->isVisible());
        LoginWidget* next = Make();
        QVERIFY(next->GetBanner()->isVisible());
    }

    void bannerFollowsLanguageAndPeriod()
    {
        Publish(Message(QStringLiteral("m-3"), QStringLiteral("ONCE")));
        LoginWidget* widget = Make();
        zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN"));
        QTRY_COMPARE(widget->GetBanner()->TipText(), QStringLiteral("维护通知"));
        QCOMPARE(widget->GetBanner()->OpenUrl(), QUrl(QStringLiteral("https://notice.example/cn")));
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
        message.urlOther = QStringLiteral("file:///etc/passwd");
        Publish(message);
        QVERIFY(widget->GetBanner()->isVisible());
        QVERIFY(!widget->GetBanner()->LinkButton()->isVisible());
        // No text: no banner.
        message.textOther.clear();
        Publish(message);
        QVERIFY(!widget->GetBanner()->isVisible());
    }

    void accountLoaded_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("two identities, one usable") << QList<int>{1, 0} << true << false;
        QTest::newRow("one unusable identity") << QList<int>{0} << false << true;
        QTest::newRow("one usable identity") << QList<int>{1} << false << false;
    }
    void accountLoaded()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(bool, selection);
        QFETCH(bool, loggedOut);
        LoginWidget* widget = Make();
        vorn::grand_account::LoginUserInfos infos;
        int n = 0;
        for (int status : statuses)
            infos.accountInfos.push_back(Identity(n++ == 0 ? "a" : "b", status));
        ViewTestEnv::Engine()->UpdateAccountList(infos);
        ToastCenter::GetInstance()->ClearHistory();
        widget->AccountLoaded();
        QCOMPARE(widget->CurrentPage() == widget->GetSelectionPage(), selection);
        QCOMPARE(StandIns::Instance().CallCount(QStringLiteral("account.Logout")) > 0
                     || m_env.Logged(QStringLiteral("AccountLoaded: no available identity.")),
                 loggedOut);
        if (loggedOut) {
            QVERIFY(!ToastCenter::GetInstance()->LastToasts().isEmpty());
            QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().nTipCode, 131078);
            QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().nTipType, 2);
        }
        if (statuses == QList<int>{1})
            QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("SetEnterprise")), 1);
    }

    void secondaryPagesReturnToTheLoginPage()
    {
        LoginWidget* widget = Make();
        emit ViewTestEnv::Engine()->SignalNeedBindAccount();
        QCOMPARE(widget->CurrentPage(), static_cast<QWidget*>(widget->GetBindPage()));
        emit widget->GetBindPage()->ReturnLogin();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());

        emit AccountWindowMgr::GetInstance()->SignalShowSetPasswordPage();
        QCOMPARE(widget->CurrentPage(), static_cast<QWidget*>(widget->GetSetPasswordPage()));
        emit ViewTestEnv::Engine()->SignalReturnLoginPage(true);
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
    }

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
        ViewTestEnv::Engine()->OnNeedTwoFactorAuth({factor});
        QCOMPARE(widget->CurrentPage() == static_cast<QWidget*>(widget->GetTwoFactorPage()), shown);
    }

    void tenantModeAndSignOnAnswers()
    {
        LoginWidget* widget = Make();
        emit ViewTestEnv::Engine()->SignalQueryThirdPartyAuthInfoFinished(901000);
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().nTipCode, 901000);
        emit ViewTestEnv::Engine()->SignalQueryThirdPartyAuthInfoFinished(900200);
        QCOMPARE(widget->CurrentPage(), static_cast<QWidget*>(widget->GetEnterprisePage()));
        // A new server while the enterprise page is up goes back to the login page.
        emit ViewTestEnv::Engine()->SignalDispatcherHostChanged();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
        emit ViewTestEnv::Engine()->SignalDispatcherHostChanged();
        QCOMPARE(widget->CurrentPage(), widget->GetCloudLoginWidget());
    }
};

QTEST_MAIN(TstLoginWidget)
#include "tst_loginwidget.moc"
