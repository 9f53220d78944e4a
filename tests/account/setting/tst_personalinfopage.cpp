#include "ClientFixture.h"

#include "services/AccountAbilityHelper.h"
#include "setting/SettingPersonalInfomationItemWidget.h"

#include "host/SettingPluginBase.h"
#include "ui_base/widget/ClipTextEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/schedule.h"

#include <QDateTime>

using namespace zv_router;

namespace {

// Searches the registered settings plugins for the one named account, skipping objects that are
// not a SettingPluginBase. Returns null when none is found.
SettingPluginBase* AccountSettings()
{
    for (QObject* object : setting::RegisteredSettingPlugins()) {
        auto* plugin = qobject_cast<SettingPluginBase*>(object);
        if (plugin && plugin->pluginName() == QLatin1String("account"))
            return plugin;
    }
    return nullptr;
}

// Expected validity dates are built from today's date in the page's yyyy/MM/dd form, so Date(180)
// is 180 days after the run.
QString Date(int days)
{
    return QDateTime::currentDateTime().addDays(days).toString("yyyy/MM/dd");
}

} // namespace

// The personal information page of the settings window, on the demo accounts of the local service.
class TstPersonalInfoPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClientFixture> m_client;

    // Two kinds sign in by password. Any other kind, which is enterprise in these cases, takes the
    // third-party route: account type 4, credentials and the acme domain are set, and Login runs
    // only after the third-party info answer arrives within 5 s.
    bool SignIn(const QString& kind)
    {
        if (kind == "licensed")
            return m_client->PasswordLogin("+86 13800000000", "Lumen-4821");
        if (kind == "free, unlimited minutes")
            return m_client->PasswordLogin("yara@corvane.local", "Meadow-2240", 2);
        // The spy is created before RequestThirdPartyInfo, so an answer emitted during that call
        // is still counted.
        QSignalSpy queried(m_client->Account(), &account::AccountInterface::signalQueryThirdPartyAuthInfoFinished);
        m_client->Account()->SetAccountType(4);
        m_client->Account()->SetUserName("zhang.wei");
        m_client->Account()->SetPassword("Anchor-5093");
        m_client->Account()->SetThirdPartyDomain("acme");
        m_client->Account()->RequestThirdPartyInfo("acme");
        return queried.wait(5000) && m_client->Account()->Login();
    }

    // Signs in and waits until the answers the page shows are in.
    void SignInAndSettle(const QString& kind)
    {
        // Both spies exist before SignIn, so plan answers that arrive during login are counted.
        QSignalSpy tickets(AccountAbilityHelper::GetInstance(), &AccountAbilityHelper::signalServiceTicketChanged);
        QSignalSpy free(AccountAbilityHelper::GetInstance(), &AccountAbilityHelper::signalFreeConferenceAbilityChanged);
        const bool started = SignIn(kind);
        // When the start fails, the client's log lines are printed before the check fails.
        if (!started)
            qWarning().noquote() << m_client->Lines().join("\n");
        QVERIFY(started);
        QTRY_VERIFY_WITH_TIMEOUT(m_client->Window()->Panel(), 10000);
        // Personal accounts get their plan answers; every account gets its abilities queried right after.
        if (kind != "enterprise")
            QTRY_VERIFY(tickets.count() + free.count() >= 1);
        // After the waits, a fixed 200 ms of event processing passes before the caller reads the
        // page.
        QTest::qWait(200);
    }

    SettingPersonalInfomationItemWidget* OpenPage()
    {
        // The page is looked up inside a visible SettingWindow after navigation. The result is
        // null if no such window is visible, and with several such windows the last one scanned
        // wins.
        setting::gotoSettingPage("personal_information");
        SettingPersonalInfomationItemWidget* page = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "SettingWindow" && w->isVisible())
                page = w->findChild<SettingPersonalInfomationItemWidget*>();
        }
        return page;
    }

private slots:
    // The plugin loads once per process, as in the client; each case signs out again.
    void initTestCase()
    {
        m_client.reset(new ClientFixture);
        // One fixture serves every case, and Start must succeed for any case to run.
        QVERIFY(m_client->Start());
    }
    void cleanupTestCase() { m_client.reset(); }
    void cleanup()
    {
        setting::closeSettingWindow();
        StandIns::Instance().SetCode("schedule.GetPersonalVmr", kRouterOk);
        StandIns::Instance().SetCode("contact.QueryNodeInfoById", kRouterOk);
        PublicEnv::Instance()->SetValue("general.enable_person_info_logout", true);
        if (m_client->Account()->GetLoginState() != 0) {
            m_client->Account()->Logout();
            QTRY_COMPARE(m_client->Account()->GetLoginState(), 0);
        }
        QTRY_VERIFY(m_client->Window()->HomeWindow() || !m_client->Window()->Panel());
    }

    void rowsByAccountKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("room");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("enterprise");
        QTest::addColumn<QString>("department");

        // Only the two personal kinds have a personal room and a TypeDetail row; the enterprise
        // row expects neither. A department of -- means the department button is disabled.
        QTest::newRow("licensed") << "licensed" << true << "Licensed"
                                  << QString("Large meetings, up to 500, valid until %1\n"
                                             "Webinars, up to 1100, valid until %2\nUnlimited minutes")
                                         .arg(Date(180), Date(90))
                                  << "No enterprise" << "--";
        QTest::newRow("free, unlimited minutes") << "free, unlimited minutes" << true << "Free"
                                                 << "Up to 100 participants. Unlimited minutes" << "No enterprise"
                                                 << "--";
        QTest::newRow("enterprise, party flag 1") << "enterprise" << false << QString() << QString() << "Acme Robotics"
                                                  << "Product";
    }

    void rowsByAccountKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, room);
        QFETCH(QString, type);
        QFETCH(QString, detail);
        QFETCH(QString, enterprise);
        QFETCH(QString, department);

        SignInAndSettle(kind);
        auto* page = OpenPage();
        QVERIFY(page);
        QCOMPARE(page->findChild<QWidget*>("RoomInfoWidget") != nullptr, room);
        auto* typeDetail = page->findChild<zvLabel*>("TypeDetail");
        // TypeDetail exists exactly when a type is expected, and the first RightTextLabel beside
        // it holds the type name.
        QCOMPARE(typeDetail != nullptr, !type.isEmpty());
        if (typeDetail) {
            QCOMPARE(typeDetail->text(), detail);
            QVERIFY(typeDetail->parentWidget()->findChildren<zvLabel*>("RightTextLabel").first()->text() == type);
        }
        if (room) {
            // The personal room's number is its meeting ID: shown once, grouped.
            auto* roomRow = page->findChild<QWidget*>("RoomInfoWidget");
            const QString id = roomRow->findChild<zvLabel*>("RightTextLabel")->text();
            // The ID must begin with 800 and contain exactly two spaces, which makes it three
            // groups.
            QVERIFY2(id.startsWith("800 ") && id.count(' ') == 2, qPrintable(id));
            QVERIFY(!roomRow->findChild<zvLabel*>("RightNumTextLabel")->isVisibleTo(roomRow));
        }
        // The enterprise name is the first RightTextLabel inside ContactNameFrame.
        const auto labels = page->findChild<QFrame*>("ContactNameFrame")->findChildren<zvLabel*>("RightTextLabel");
        QCOMPARE(labels.first()->text(), enterprise);
        auto* departmentBtn = page->findChild<zvPushButton*>("Text");
        QCOMPARE(departmentBtn->text(), department);
        QCOMPARE(departmentBtn->isEnabled(), department != "--");
        if (departmentBtn->isEnabled()) {
            // Clicking the department records a contact.JumpContactNodeById call whose first
            // argument is the page's department ID and whose second is 1.
            departmentBtn->click();
            QCOMPARE(StandIns::Instance().LastArgs("contact.JumpContactNodeById").value(0).toString(),
                     page->DepartmentId());
            QCOMPARE(StandIns::Instance().LastArgs("contact.JumpContactNodeById").value(1).toInt(), 1);
        }
        // The department reset line must be logged unless the department is the -- placeholder,
        // and only enterprise accounts may lack the change-password button.
        QVERIFY(m_client->Logged("ResetParentGroup, m_strDepartmentId:") || department == "--");
        QVERIFY(page->findChild<zvPushButton*>("ChangePassWordBtn") || kind == "enterprise");
    }

    // Each value on its label's line, the rows evenly spaced, and the enterprise action right after its value
    // as "Edit" is after the meeting ID.
    void rowsLineUp()
    {
        SignInAndSettle("licensed");
        auto* page = OpenPage();
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page->window()));
        QList<QWidget*> rows;
        // Only visible rows count, ordered from top to bottom, and a licensed account must show at
        // least eight.
        for (QWidget* row : page->findChildren<QWidget*>("PersonalRow")) {
            if (row->isVisible())
                rows << row;
        }
        std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QVERIFY(rows.size() >= 8);
        QSet<int> gaps;
        for (int i = 0; i < rows.size(); ++i) {
            QWidget* row = rows.at(i);
            auto* left = row->findChild<zvLabel*>("LeftTextLabel");
            // The value's first line: the highest text in the field.
            QWidget* first = nullptr;
            // The highest visible label or button other than the row's own label stands for the
            // value's first line. mapTo gives every nested child's position in the row's
            // coordinates, so positions can be compared.
            for (QWidget* w : row->findChildren<QWidget*>()) {
                if (w == left || !w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)))
                    continue;
                const int y = w->mapTo(row, QPoint()).y();
                if (!first || y < first->mapTo(row, QPoint()).y())
                    first = w;
            }
            QVERIFY2(first, qPrintable(left->text()));
            const int leftCentre = left->mapTo(row, left->rect().center()).y();
            const int valueCentre = first->mapTo(row, first->rect().center()).y();
            QVERIFY2(leftCentre == valueCentre,
                     qPrintable(QString("%1: label centre %2, value centre %3")
                                    .arg(left->text())
                                    .arg(leftCentre)
                                    .arg(valueCentre)));
            // A value of one line keeps the row one line high.
            if (!row->findChild<zvLabel*>("TypeDetail"))
                QVERIFY2(row->height() == left->height(),
                         qPrintable(QString("%1: row %2 px high").arg(left->text()).arg(row->height())));
            // geometry().bottom() is the row's last pixel line, so each gap is y minus that value.
            // A set with one element means every gap is equal.
            if (i > 0)
                gaps << row->y() - rows.at(i - 1)->geometry().bottom();
        }
        QCOMPARE(gaps.size(), 1);
        auto* enterprise = page->findChild<QFrame*>("ContactNameFrame")->findChild<zvLabel*>("RightTextLabel");
        auto* create = page->findChild<QPushButton*>("SwitchEnterpriseBtn");
        // Checked only when the enterprise action is visible: it must start no more than 16 px to
        // the right of the value's right edge.
        if (create->isVisible())
            QVERIFY2(create->x() - enterprise->geometry().right() <= 16,
                     qPrintable(QString("%1 px between the value and its action")
                                    .arg(create->x() - enterprise->geometry().right())));
    }

    void itemOnlyForASignedInUser()
    {
        SettingPluginBase* plugin = AccountSettings();
        QVERIFY(plugin);
        // Before sign-in, the item is disabled, and navigating to it only logs that there is no
        // such page.
        QVERIFY(!plugin->IsSettingEnabled());
        setting::gotoSettingPage("personal_information");
        QVERIFY(m_client->Logged("no settings page personal_information"));
        SignInAndSettle("licensed");
        QVERIFY(plugin->IsSettingEnabled());
        QVERIFY(OpenPage());
        // Sign Out on the page signs out, closes the window and brings the home window back.
        auto buttons = OpenPage()->findChildren<zvPushButton*>("Light");
        zvPushButton* signOut = nullptr;
        // The Sign Out button is picked from the Light buttons by its role property; if several
        // match, the last one is kept.
        for (auto* b : buttons)
            signOut = b->property("role").toString() == "SignOut" ? b : signOut;
        QVERIFY(signOut);
        signOut->click();
        // The item becomes disabled again once the login state is back to 0.
        QTRY_VERIFY(!m_client->Window()->Panel());
        QCOMPARE(m_client->Account()->GetLoginState(), 0);
        QVERIFY(!plugin->IsSettingEnabled());
    }

    void noSignOutWhenSwitchedOff()
    {
        SignInAndSettle("licensed");
        // The pages here are built directly, so the switch takes effect as each page is
        // constructed: with it off there is no SignOut button, and with it on there is one.
        PublicEnv::Instance()->SetValue("general.enable_person_info_logout", false);
        SettingPersonalInfomationItemWidget page;
        for (auto* button : page.findChildren<zvPushButton*>())
            QVERIFY(button->property("role").toString() != "SignOut");
        PublicEnv::Instance()->SetValue("general.enable_person_info_logout", true);
        SettingPersonalInfomationItemWidget withButton;
        bool found = false;
        for (auto* button : withButton.findChildren<zvPushButton*>())
            found = found || button->property("role").toString() == "SignOut";
        QVERIFY(found);
    }

    void failedRoomAndContactKeepPlaceholders()
    {
        StandIns::Instance().SetCode("schedule.GetPersonalVmr", kRouterFailed);
        StandIns::Instance().SetCode("contact.QueryNodeInfoById", kRouterFailed);
        SignInAndSettle("licensed");
        SettingPersonalInfomationItemWidget page;
        // The room value falls back to --, and the number label stays empty.
        QCOMPARE(page.findChild<QWidget*>("RoomInfoWidget")->findChildren<zvLabel*>("RightTextLabel").first()->text(),
                 QString("--"));
        QCOMPARE(page.findChild<zvLabel*>("RightNumTextLabel")->text(), QString());
        QVERIFY(m_client->Logged("GetPersonalVmr failed"));
        // A room update notice while the service still fails must leave the number label empty.
        emit schedule::getNotifier()->signalOnUpdatePersonVmr();
        QCOMPARE(page.findChild<zvLabel*>("RightNumTextLabel")->text(), QString());
    }

    void badSettingsPagesAreLoggedNotFatal()
    {
        SignInAndSettle("licensed");
        // A factory that answers null: the entry shows a placeholder.
        SettingPluginBase broken;
        broken.setPluginName("broken");
        SettingItemDataAndFunction item;
        item.strKey = "broken_page";
        item.strName = "Broken";
        item.strWidgetKey = "BrokenPage";
        broken.addSettingItem(item);
        // Registering both the plugin and the null-returning factory must succeed before
        // navigation is tried.
        QVERIFY(setting::registerIntoSettingLogic(&broken));
        QVERIFY(setting::registerCreateFunction("BrokenPage", [](QWidget*) -> QWidget* { return nullptr; }));
        setting::gotoSettingPage("broken_page");
        QVERIFY(m_client->Logged("Settings page BrokenPage could not be created"));
        bool placeholder = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            placeholder = placeholder || (w->objectName() == "SettingWindow" && w->findChild<QLabel*>("SettingPagePlaceholder"));
        QVERIFY(placeholder);
        // An unknown page opens the first entry.
        setting::gotoSettingPage("no_such_page");
        QVERIFY(m_client->Logged("no settings page no_such_page"));
        setting::closeSettingWindow();
    }
};

// QTEST_MAIN creates the QApplication that the settings and main windows need.
QTEST_MAIN(TstPersonalInfoPage)
#include "tst_personalinfopage.moc"
