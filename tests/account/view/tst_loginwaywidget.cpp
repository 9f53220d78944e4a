#include "ViewTestEnv.h"

#include "view/CloudLoginWidget.h"
#include "view/LoginPageBase.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"

#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/widget/zvPushButton.h"

#include <QLayout>

namespace {

// Stands in for a login-way page and counts what the row does to it.
class FakePage : public LoginPageBase
{
public:
    FakePage(const QString& way, QWidget* parent) : LoginPageBase(parent) { setObjectName(way); }
    void OnPageActivated() override { ++activated; }
    void OnPageDeactivated() override { ++deactivated; }
    int activated = 0;
    int deactivated = 0;
};

const QString kPhone = QStringLiteral("cloud_login_by_phone");
const QString kEnterprise = QStringLiteral("cloud_login_by_enterprise");
const QString kWechat = QStringLiteral("cloud_login_by_wechat");
const QString kEmail = QStringLiteral("cloud_login_by_email");

} // namespace

class TstLoginWayWidget : public QObject
{
    Q_OBJECT

    ViewTestEnv m_env;
    int m_nCreated = 0;

    QStringList ButtonNames(LoginWayWidget* row) const
    {
        QStringList names;
        for (LoginWayIconButton* button : row->Buttons()) {
            if (!button->isHidden())
                names << button->objectName();
        }
        return names;
    }
    QStringList ButtonTexts(LoginWayWidget* row) const
    {
        QStringList texts;
        for (LoginWayIconButton* button : row->Buttons()) {
            if (!button->isHidden())
                texts << button->Text();
        }
        return texts;
    }
    static FakePage* Page(LoginWayWidget* row, const QString& way) { return static_cast<FakePage*>(row->Page(way)); }
    static void Click(LoginWayWidget* row, const QString& way)
    {
        for (LoginWayIconButton* button : row->Buttons()) {
            if (button->objectName() == way && !button->isHidden()) {
                QTest::mouseClick(button->UpButton(), Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button for ") + way));
    }

private slots:
    void init()
    {
        m_env.SetUp();
        m_nCreated = 0;
        LoginWayWidget::SetPageFactory([this](const QString& way, QWidget* parent) -> LoginPageBase* {
            ++m_nCreated;
            return new FakePage(way, parent);
        });
    }
    void cleanup() { m_env.TearDown(); }

    // The clicked button takes over the way that was shown; the others keep the region's order.
    void buttonsHandOverTheWays()
    {
        ViewTestEnv::SetRegion(QStringLiteral("account.view.cloud_login_view"), {kPhone, kWechat, kEmail});
        CloudLoginWidget widget;
        widget.show();
        LoginWayWidget* row = widget.GetLoginWayWidget();

        QCOMPARE(row->CurrentWay(), kPhone);
        QCOMPARE(widget.GetLoginWayStack()->currentWidget(), row->Page(kPhone));
        QCOMPARE(Page(row, kPhone)->activated, 1);
        QCOMPARE(ButtonNames(row), QStringList({kWechat, kEmail}));
        QCOMPARE(ButtonTexts(row), QStringList({QStringLiteral("Scan QR code"), QStringLiteral("Email")}));

        Click(row, kEmail);
        QCOMPARE(row->CurrentWay(), kEmail);
        QCOMPARE(widget.GetLoginWayStack()->currentWidget(), row->Page(kEmail));
        QCOMPARE(Page(row, kEmail)->activated, 1);
        QCOMPARE(Page(row, kPhone)->deactivated, 1);
        QCOMPARE(ButtonNames(row), QStringList({kPhone, kWechat}));
        QCOMPARE(ButtonTexts(row), QStringList({QStringLiteral("Mobile"), QStringLiteral("Scan QR code")}));

        // Leaving the scan page tells it first (it closes its QR code) before the next page shows.
        Click(row, kWechat);
        Click(row, kPhone);
        QCOMPARE(Page(row, kWechat)->activated, 1);
        QCOMPARE(Page(row, kWechat)->deactivated, 1);
        QCOMPARE(widget.GetLoginWayStack()->currentWidget(), row->Page(kPhone));
        QCOMPARE(ButtonNames(row), QStringList({kWechat, kEmail}));
        QVERIFY(widget.GetMidLine()->isVisible());
    }

    // Only the shown way's page is made at start; the others come when first shown. A history reload runs
    // InitLoginWays again: same pages, same number of buttons and rows.
    void pagesMadeOnFirstUseAndNeverDuplicated()
    {
        ViewTestEnv::SetRegion(QStringLiteral("account.view.cloud_login_view"), {kPhone, kEnterprise, kWechat, kEmail});
        CloudLoginWidget widget;
        widget.show();
        LoginWayWidget* row = widget.GetLoginWayWidget();
        QCOMPARE(m_nCreated, 1);
        QCOMPARE(row->Pages().keys(), QStringList({kPhone}));
        Click(row, kEmail);
        QCOMPARE(m_nCreated, 2);
        QCOMPARE(widget.GetLoginWayStack()->count(), 2);

        emit ViewTestEnv::Engine()->SignalLoadHistorysDone();
        emit ViewTestEnv::Engine()->SignalLoadHistorysDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(m_nCreated, 2);
        QCOMPARE(widget.GetLoginWayStack()->count(), 2);
        QCOMPARE(row->Buttons().size(), 3);
        QCOMPARE(row->findChildren<LoginWayIconButton*>().size(), 3);
        QCOMPARE(row->layout()->count(), 3);
        QCOMPARE(row->findChildren<QLayout*>(QString(), Qt::FindDirectChildrenOnly).size(), 1); // one row for the widget's life
        // The configured way comes back, with the others in region order.
        QCOMPARE(row->CurrentWay(), kPhone);
        QCOMPARE(widget.GetLoginWayStack()->currentWidget(), row->Page(kPhone));
        QCOMPARE(ButtonNames(row), QStringList({kEnterprise, kWechat, kEmail}));

        // Asking for a listed way's page makes it once, into the stack; an unlisted way has none.
        LoginPageBase* wechat = row->Page(kWechat);
        QVERIFY(wechat);
        QCOMPARE(row->Page(kWechat), wechat);
        QCOMPARE(widget.GetLoginWayStack()->indexOf(wechat) >= 0, true);
        QVERIFY(!row->Page(QStringLiteral("cloud_login_by_fax")));
        QCOMPARE(m_nCreated, 3);
    }

    void defaultWayFromConfiguration_data()
    {
        QTest::addColumn<int>("defaultWay");
        QTest::addColumn<QStringList>("region");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("enterprise") << 1 << QStringList{kPhone, kEnterprise, kEmail} << kEnterprise
                                    << QStringList{kPhone, kEmail};
        QTest::newRow("email") << 2 << QStringList{kPhone, kWechat, kEmail} << kEmail << QStringList{kPhone, kWechat};
        // A value outside the table leaves the way empty: the first listed way is shown.
        QTest::newRow("other value") << 7 << QStringList{kWechat, kPhone} << kWechat << QStringList{kPhone};
        // The configured way is not offered: every listed way gets a button.
        QTest::newRow("enterprise not listed") << 1 << QStringList{kPhone, kWechat, kEmail} << kEnterprise
                                               << QStringList{kPhone, kWechat, kEmail};
    }
    void defaultWayFromConfiguration()
    {
        QFETCH(int, defaultWay);
        QFETCH(QStringList, region);
        QFETCH(QString, current);
        QFETCH(QStringList, buttons);
        PublicEnv::Instance()->SetValue(QStringLiteral("account.default_login_way"), defaultWay);
        ViewTestEnv::SetRegion(QStringLiteral("account.view.cloud_login_view"), region);
        CloudLoginWidget widget;
        LoginWayWidget* row = widget.GetLoginWayWidget();
        QCOMPARE(row->CurrentWay(), current);
        QCOMPARE(ButtonNames(row), buttons);
    }

    // With the configured way missing, a click never leaves two buttons for one way.
    // A history reload that brings the configured way back lets the page it replaces go, as a click does: a
    // scan page closes its QR code instead of keeping it open unseen.
    void historyReloadDeactivatesTheReplacedPage()
    {
        ViewTestEnv::SetRegion(QStringLiteral("account.view.cloud_login_view"), {kPhone, kWechat});
        CloudLoginWidget widget;
        widget.show();
        LoginWayWidget* row = widget.GetLoginWayWidget();
        Click(row, kWechat);
        QCOMPARE(Page(row, kWechat)->activated, 1);

        emit ViewTestEnv::Engine()->SignalLoadHistorysDone();
        QCOMPARE(row->CurrentWay(), kPhone);
        QCOMPARE(Page(row, kWechat)->deactivated, 1);
        QCOMPARE(Page(row, kPhone)->activated, 2);
        // A reload that keeps the way lets nothing go.
        emit ViewTestEnv::Engine()->SignalLoadHistorysDone();
        QCOMPARE(Page(row, kPhone)->deactivated, 1);
        QCOMPARE(Page(row, kWechat)->deactivated, 1);
    }

    void wayOutsideTheListHidesTheSpareButton()
    {
        PublicEnv::Instance()->SetValue(QStringLiteral("account.default_login_way"), 1);
        ViewTestEnv::SetRegion(QStringLiteral("account.view.cloud_login_view"), {kPhone, kWechat, kEmail});
        CloudLoginWidget widget;
        widget.show();
        LoginWayWidget* row = widget.GetLoginWayWidget();
        QSignalSpy refreshed(row, &LoginWayWidget::SignalRefreshAllBtn);
        Click(row, kPhone);
        QCOMPARE(ButtonNames(row), QStringList({kWechat, kEmail}));
        QCOMPARE(refreshed.last().first().toInt(), 2);
    }

    void singleWayHasNoButtonsAndNoDivider()
    {
        ViewTestEnv::SetRegion(QStringLiteral("account.view.cloud_login_view"), {kPhone});
        CloudLoginWidget widget;
        widget.show();
        QVERIFY(widget.GetLoginWayWidget()->Buttons().isEmpty());
        QVERIFY(!widget.GetMidLine()->isVisible());
        QCOMPARE(widget.GetLoginWayStack()->currentWidget(), widget.GetLoginWayWidget()->Page(kPhone));
    }

    void unknownAndRepeatedNamesAreSkippedWithALogLine()
    {
        ViewTestEnv::SetRegion(QStringLiteral("account.view.cloud_login_view"),
                               {QStringLiteral("cloud_login_by_fax"), kPhone, kEmail, kEmail});
        CloudLoginWidget widget;
        LoginWayWidget* row = widget.GetLoginWayWidget();
        QVERIFY(row->Page(kEmail));
        QVERIFY(!row->Page(QStringLiteral("cloud_login_by_fax")));
        QCOMPARE(m_nCreated, 2);
        QCOMPARE(ButtonNames(row), QStringList({kEmail}));
        QVERIFY(m_env.Logged(QStringLiteral("[cloud_login_by_fax] is no login way")));
        QVERIFY(m_env.Logged(QStringLiteral("[cloud_login_by_email] listed twice")));
    }

    void iconButtonSignalsAndText()
    {
        LoginWayIconButton button(nullptr, kWechat);
        QSignalSpy clicked(&button, &LoginWayIconButton::SignalBtnClick);
        button.SetText(QStringLiteral("account.wechat"));
        QCOMPARE(button.Text(), QStringLiteral("Scan QR code"));
        QCOMPARE(button.objectName(), kWechat);
        button.UpButton()->click();
        QCOMPARE(clicked.count(), 1);
        zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN"));
        QTRY_COMPARE(button.Text(), QStringLiteral("扫码登录"));
    }
};

QTEST_MAIN(TstLoginWayWidget)
#include "tst_loginwaywidget.moc"
