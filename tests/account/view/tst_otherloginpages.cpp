/*
 * Drives the domain page, the e-mail page and the enterprise-account widget through real widgets,
 * typed keys and clicks. Each slot checks what the page asked of the SDK object held by m_env:
 * which calls were made, with which arguments, and which toast codes were raised. That object
 * records calls and hands back payloads set beforehand, so each test first stages payloads and
 * saved history, then acts on the page, then reads call counts and last arguments. init() gives
 * every slot a fresh environment, and cleanup() tears it down after clearing any application style
 * sheet a slot applied.
 */
#include "PageTestEnv.h"

#include "view/CloudDomainLoginPage.h"
#include "view/CloudLoginWidget.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/CloudEmailLoginPage.h"
#include "view/EnterpriseAuthLoginWidget.h"

#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QStyle>
#include <QStyleOptionFrame>

using vorn::grand_account::AccountHistoryParam;
using vorn::grand_account::LoginParams;
using vorn::grand_account::ThirdPartyAccountHistoryParam;
using vorn::grand_account::ThirdPartyInfo;

namespace {
// Suffix the domain label shows beside the input. A short enterprise name typed in known-domain
// mode is sent with it appended: "acme" becomes "acme" + kPartyDomain.
const QString kPartyDomain = QStringLiteral(".corvane.local");

// Looks up a descendant by type and object name with findChild, which searches recursively. When
// nothing matches it only logs a warning and returns null, so the log names the object a renamed
// widget left unfound.
template <class T>
T* Child(QWidget* parent, const QString& name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qWarning("no child %s", qPrintable(name));
    return child;
}
} // namespace

// The domain, e-mail and enterprise-account pages.
class tst_OtherLoginPages : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env.SetUp(); }
    void cleanup()
    {
        // Cleared before TearDown because domainPlaceholderFitsBesideTheDomain applies the default
        // style sheet to the whole application, and it would otherwise still shape the layouts of
        // the following slots.
        qApp->setStyleSheet(QString());
        m_env.TearDown();
    }

    void domainKnownRequestsPrefixWithPartyDomain();
    void domainPlaceholderFitsBesideTheDomain_data();
    void domainPlaceholderFitsBesideTheDomain();
    void domainEmailMode_data();
    void domainEmailMode();
    void domainSwitchTwiceClearsInput();
    void domainPrefillTakesMoreRecentRecord();
    void emailSignInChecks_data();
    void emailSignInChecks();
    void emailOffersOnlyMostRecentAndMasks();
    void emailForgetPasswordToasts();
    void enterpriseSsoRecordFillsAccountAndMask();
    void enterpriseLoginMode1StartsSingleSignOn();
    void enterpriseBackEndsSingleSignOn();
    void enterpriseEnterWhileDisabledDoesNothing();

private:
    // Sets the answer the SDK gives to QueryThirdPartyAuthInfoV3. The tests call it before
    // RequestThirdPartyInfo, so the request that follows is answered with this info.
    void AnswerThirdPartyInfo(const ThirdPartyInfo& info)
    {
        m_env.Sdk().SetPayload(QStringLiteral("QueryThirdPartyAuthInfoV3"), QVariant::fromValue(info));
    }

    // Built once for the test object but set up and torn down around every slot by init() and
    // cleanup().
    PageTestEnv m_env;
};

void tst_OtherLoginPages::domainKnownRequestsPrefixWithPartyDomain()
{
    CloudDomainLoginPage page;
    page.show();
    auto* input = Child<LineEdit>(&page, QStringLiteral("InputEnterpriseEdit"));
    QCOMPARE(Child<zvLabel>(&page, QStringLiteral("EnterpriseDomianLbl"))->text(), kPartyDomain);
    QTest::keyClicks(input, QStringLiteral("acme"));
    QTest::keyClick(input, Qt::Key_Return);
    // The engine already holds the full domain when Return has been handled, so a plain QCOMPARE
    // is enough here.
    QCOMPARE(PageTestEnv::Engine()->GetThirdPartyDomain(), QStringLiteral("acme") + kPartyDomain);
    // The SDK query is awaited with QTRY because it may be issued after the key event returns. The
    // full domain is its second argument.
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("QueryThirdPartyAuthInfoV3")), 1);
    const QVariantList args = m_env.Sdk().LastArgs(QStringLiteral("QueryThirdPartyAuthInfoV3"));
    QCOMPARE(QString::fromStdString(args.at(1).value<std::string>()), QStringLiteral("acme") + kPartyDomain);
}

void tst_OtherLoginPages::domainPlaceholderFitsBesideTheDomain_data()
{
    // One row per UI language whose translated placeholder has to fit beside the domain label.
    QTest::addColumn<QString>("lang");
    for (const char* lang : {"en", "zh_CN", "fr", "pt", "it"})
        QTest::newRow(lang) << lang;
}

// The party domain sits at the field's right end; the placeholder keeps the rest of the field, once.
void tst_OtherLoginPages::domainPlaceholderFitsBesideTheDomain()
{
    QFETCH(QString, lang);
    // Style sheet and language are set before the page is built, so it is laid out with its final
    // font and translated placeholder.
    QVERIFY(DefaultStyleSheet::Apply(*qApp));
    zvTranslateMgr::GetInstance()->SetCurLang(lang);
    CloudDomainLoginPage page;
    page.resize(360, 480);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* edit = Child<LineEdit>(&page, QStringLiteral("InputEnterpriseEdit"));
    auto* domain = Child<zvLabel>(&page, QStringLiteral("EnterpriseDomianLbl"));
    QVERIFY(domain->isVisible());
    // QTRY because the right text margin is widened to the label's width only once layout has run.
    // That margin is what keeps typed text from running under the label.
    QTRY_VERIFY(edit->textMargins().right() >= domain->sizeHint().width());

    // Rebuilds the style option the way QLineEdit fills it for painting, frame width included, so
    // subElementRect yields the same contents rectangle the text is drawn into.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // QLineEdit keeps 2 px on either side of its text.
    const int room = contents.width() - edit->textMargins().left() - edit->textMargins().right() - 4;
    // Width of the placeholder in the edit's own font. For example, contents 300 px wide with
    // margins of 8 and 90 leave 300 − 8 − 90 − 4 = 198 px, and the placeholder must fit in that.
    const int needed = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
    // The failure message carries the text, its width and the room it had, so the failing language
    // row can be acted on.
    QVERIFY2(room >= needed, qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(edit->placeholderText()).arg(needed).arg(room)));
}

void tst_OtherLoginPages::domainEmailMode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    // Only the first row is well formed. The others lack the at sign, hold a blank, or have
    // nothing after the at sign.
    QTest::newRow("valid") << "li@acme.com" << true;
    QTest::newRow("no at") << "acme.com" << false;
    QTest::newRow("blank inside") << "li @acme.com" << false;
    QTest::newRow("no suffix") << "li@" << false;
}

void tst_OtherLoginPages::domainEmailMode()
{
    QFETCH(QString, input);
    QFETCH(bool, valid);
    CloudDomainLoginPage page;
    page.show();
    // Switches from known-domain mode to e-mail mode. The suffix label hides and the edit's Status
    // property reads "Unknow".
    page.SlotSwitchWay();
    QVERIFY(!page.IsDomainKnown());
    QVERIFY(Child<zvLabel>(&page, QStringLiteral("EnterpriseDomianLbl"))->isHidden());
    auto* edit = Child<LineEdit>(&page, QStringLiteral("InputEnterpriseEdit"));
    QCOMPARE(edit->property("Status").toString(), QStringLiteral("Unknow"));
    edit->setText(input);
    page.SlotInputEnterpriseOkBtnClicked();
    if (valid) {
        QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("QueryThirdPartyAuthInfoByMailSuffix")), 1);
        QCOMPARE(m_env.Sdk().LastArgs(QStringLiteral("QueryThirdPartyAuthInfoByMailSuffix")).at(0).value<std::string>(),
                 std::string("acme.com"));
        QCOMPARE(PageTestEnv::Engine()->GetThirdPartyDomain(), QStringLiteral("acme.com"));
        QVERIFY(PageTestEnv::ToastCodes().isEmpty());
    } else {
        // An invalid address raises toast 131099 at once. The 20 ms wait then gives any queued SDK
        // call time to show up, so the zero count means no call was made.
        QCOMPARE(PageTestEnv::ToastCodes(), QList<int>{131099});
        QTest::qWait(20);
        QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("QueryThirdPartyAuthInfoByMailSuffix")), 0);
    }
}

void tst_OtherLoginPages::domainSwitchTwiceClearsInput()
{
    CloudDomainLoginPage page;
    auto* edit = Child<LineEdit>(&page, QStringLiteral("InputEnterpriseEdit"));
    edit->setText(QStringLiteral("acme"));
    // Each switch empties the input, so text typed for one mode never carries into the other.
    // After two switches the page is back in known-domain mode with Status "Know".
    page.SlotSwitchWay();
    QVERIFY(edit->text().isEmpty());
    edit->setText(QStringLiteral("x@y.com"));
    page.SlotSwitchWay();
    QVERIFY(page.IsDomainKnown());
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(edit->property("Status").toString(), QStringLiteral("Know"));
    // The short wait lets the button's enabled state catch up with the emptied input before the
    // Dark button is checked.
    QTest::qWait(20);
    QVERIFY(!Child<zvPushButton>(&page, QStringLiteral("Dark"))->isEnabled());
}

// As a person meets it: the login area is up, the saved accounts arrive, then the enterprise way is chosen and
// its page made.
void tst_OtherLoginPages::domainPrefillTakesMoreRecentRecord()
{
    CloudLoginWidget area;
    area.resize(420, 560);
    area.show();
    // The SSO record has time 10 and the enterprise record has time 20, so the newer enterprise
    // record wins. Its authUrl "newer" + kPartyDomain is shown without the suffix, as "newer".
    AccountHistoryParam sso = PageTestEnv::Saved("old.corvane.local", vorn::grand_account::ACCOUNT_TYPE_SSO, 10);
    ThirdPartyAccountHistoryParam enterprise;
    enterprise.username = "li";
    enterprise.authUrl = "newer.corvane.local";
    enterprise.lastLoginTime = 20;
    m_env.LoadHistory({sso}, {enterprise});
    LoginWayWidget* ways = area.GetLoginWayWidget();
    // The enterprise page does not exist yet. It is made only when its way button is clicked.
    QVERIFY(!ways->Pages().contains(QLatin1String(LoginWayWidget::kWayEnterprise)));
    LoginWayIconButton* button = area.findChild<LoginWayIconButton*>(QLatin1String(LoginWayWidget::kWayEnterprise));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button->UpButton(), Qt::LeftButton);
    QWidget* page = ways->Pages().value(QLatin1String(LoginWayWidget::kWayEnterprise));
    QVERIFY(page && page->isVisible());
    // The field holds only the part before kPartyDomain, since the label already shows the suffix.
    QCOMPARE(Child<LineEdit>(page, QStringLiteral("InputEnterpriseEdit"))->text(), QStringLiteral("newer"));
}

void tst_OtherLoginPages::emailSignInChecks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("inMeeting");
    QTest::addColumn<int>("toast");
    // The valid address has blanks at both ends, and Login must receive it trimmed. The other rows
    // expect one toast code and no Login call.
    QTest::newRow("valid") << " li@acme.com " << false << 0;
    QTest::newRow("malformed") << "li-at-acme" << false << 131099;
    QTest::newRow("in meeting") << "li@acme.com" << true << 131156;
}

void tst_OtherLoginPages::emailSignInChecks()
{
    QFETCH(QString, address);
    QFETCH(bool, inMeeting);
    QFETCH(int, toast);
    // Set before the page is built, so the meeting.IsInMeeting value the page reads is this row's.
    zv_router::StandIns::Instance().SetValue(QStringLiteral("meeting.IsInMeeting"), inMeeting);
    CloudEmailLoginPage page;
    page.show();
    Child<CompleterComboBox>(&page, QStringLiteral("AccountEdit"))->setText(address);
    auto* password = Child<SafePasswordEdit>(&page, QStringLiteral("PasswordEdit"));
    QTest::keyClicks(password, QStringLiteral("pw"));
    // Lets updates queued by the typing run before Enter is sent.
    QTest::qWait(20);
    QTest::keyClick(password, Qt::Key_Enter);
    if (toast == 0) {
        QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 1);
        const auto params = m_env.Sdk().LastArgs(QStringLiteral("Login")).at(0).value<LoginParams>();
        QCOMPARE(params.username, std::string("li@acme.com"));
        QCOMPARE(params.accountType, int32_t(vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD));
        // A typed password gives a plain Login of the e-mail-password type with no tokenAlgorithm.
        QVERIFY(params.tokenAlgorithm.empty());
    } else {
        QCOMPARE(PageTestEnv::ToastCodes(), QList<int>{toast});
        QTest::qWait(20);
        QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 0);
    }
}

void tst_OtherLoginPages::emailOffersOnlyMostRecentAndMasks()
{
    CloudEmailLoginPage page;
    page.show();
    // Saved records with type and time: a phone record (0, 5) and two e-mail records (1, 4) and
    // (1, 3). Only type 1 counts, and only the newest of those, time 4, is offered, even though
    // the phone record is newer still.
    m_env.LoadHistory({PageTestEnv::Saved("13800000000", 0, 5), PageTestEnv::Saved("new@acme.com", 1, 4),
                       PageTestEnv::Saved("old@acme.com", 1, 3)});
    auto* account = Child<CompleterComboBox>(&page, QStringLiteral("AccountEdit"));
    auto* password = Child<SafePasswordEdit>(&page, QStringLiteral("PasswordEdit"));
    QCOMPARE(account->CompleterData(), QStringList{QStringLiteral("new@acme.com")});
    QCOMPARE(account->text(), QStringLiteral("new@acme.com"));
    // The remembered sign-in shows as a set password whose text is empty, and no token from the
    // record reaches the edit.
    QVERIFY(password->IsPasswordSetted());
    QVERIFY(password->GetPassword().isEmpty());
    QVERIFY(!password->text().contains(QStringLiteral("token")));
    QTest::qWait(20);
    QVERIFY(Child<zvPushButton>(&page, QStringLiteral("Dark"))->isEnabled());
    Child<zvPushButton>(&page, QStringLiteral("Dark"))->click();
    // Confirming a remembered record goes through LoginByHistory and never through Login.
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 1);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 0);

    // Any edit of the address forgets the remembered sign-in.
    PageTestEnv::Engine()->ResetStateToNone();
    // A single Backspace in the address editor is enough to drop the remembered password.
    QTest::keyClick(account->Editor(), Qt::Key_Backspace);
    QVERIFY(!password->IsPasswordSetted());
    QVERIFY(password->text().isEmpty());
}

void tst_OtherLoginPages::emailForgetPasswordToasts()
{
    // With general.zms_version_app at 1, clicking the button raises only toast 131157.
    PublicEnv::Instance()->SetValue(QStringLiteral("general.zms_version_app"), 1);
    CloudEmailLoginPage page;
    Child<zvPushButton>(&page, QStringLiteral("ForgetPasswordBtn"))->click();
    QCOMPARE(PageTestEnv::ToastCodes(), QList<int>{131157});

    PublicEnv::Instance()->SetValue(QStringLiteral("general.zms_version_app"), 0);
    // Version 0 with an empty ForgetPassword URL makes the second click end in toast 420001.
    zv_router::StandIns::Instance().SetValue(QStringLiteral("configure_service.ForgetPassword"), QUrl());
    Child<zvPushButton>(&page, QStringLiteral("ForgetPasswordBtn"))->click();
    // ToastCodes keeps earlier codes, so both clicks' codes are expected in order.
    QCOMPARE(PageTestEnv::ToastCodes(), (QList<int>{131157, 420001}));
}

void tst_OtherLoginPages::enterpriseSsoRecordFillsAccountAndMask()
{
    EnterpriseAuthLoginWidget page;
    page.show();
    AccountHistoryParam sso = PageTestEnv::Saved("acme.corvane.local", vorn::grand_account::ACCOUNT_TYPE_SSO, 10);
    // The record's thirdPartyDomain matches the domain the engine is given next. ReloadAccount
    // runs only after both are set.
    sso.accountId = "li.acme";
    sso.thirdPartyDomain = "acme.corvane.local";
    m_env.LoadHistory({sso});
    PageTestEnv::Engine()->SetThirdPartyDomain(QStringLiteral("acme.corvane.local"));
    page.ReloadAccount();
    auto* account = Child<LineEdit>(&page, QStringLiteral("EnterpriseLoginAccountEdit"));
    auto* password = Child<SafePasswordEdit>(&page, QStringLiteral("PasswordEdit"));
    // The record is named after the enterprise; its account id is the service's own and never shown.
    QCOMPARE(account->text(), QStringLiteral("acme.corvane.local"));
    QVERIFY(password->IsPasswordSetted());
    QVERIFY(password->GetPassword().isEmpty());
    QVERIFY(Child<zvPushButton>(&page, QStringLiteral("Dark"))->isEnabled());

    // Return with a remembered record sends the record itself through LoginByHistory.
    // LoginThirdParty is not called.
    QTest::keyClick(&page, Qt::Key_Return);
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 1);
    const auto record = m_env.Sdk().LastArgs(QStringLiteral("LoginByHistory")).at(0).value<AccountHistoryParam>();
    QCOMPARE(record.username, std::string("acme.corvane.local"));
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginThirdParty")), 0);
}

void tst_OtherLoginPages::enterpriseLoginMode1StartsSingleSignOn()
{
    EnterpriseAuthLoginWidget page;
    ThirdPartyInfo info;
    info.partyName = "Acme";
    // authType 1 makes the page fetch the SSO URL and puts the engine into auto login.
    info.authType = 1;
    AnswerThirdPartyInfo(info);
    PageTestEnv::Engine()->RequestThirdPartyInfo(QString());
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("GetSsoUrl")), 1);
    QVERIFY(PageTestEnv::Engine()->IsAutoLogin());

    // authType 0 only shows the party name as the title. The GetSsoUrl count stays at 1, so no
    // second sign-on is started.
    info.authType = 0;
    AnswerThirdPartyInfo(info);
    PageTestEnv::Engine()->RequestThirdPartyInfo(QString());
    QTRY_COMPARE(page.TitleText(), QStringLiteral("Acme"));
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("GetSsoUrl")), 1);
}

// Back on the page behind the browser ends the sign-on attempt: the service withdraws its page, so that the
// ticket does not sign in when its link comes late.
void tst_OtherLoginPages::enterpriseBackEndsSingleSignOn()
{
    EnterpriseAuthLoginWidget page;
    ThirdPartyInfo info;
    info.partyName = "Acme";
    info.authType = 1;
    AnswerThirdPartyInfo(info);
    PageTestEnv::Engine()->RequestThirdPartyInfo(QString());
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("GetSsoUrl")), 1);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("CancelSsoLogin")), 0);
    page.findChild<QPushButton*>(QStringLiteral("LeftArrowBtn"))->click();
    // The arrow's click reaches CancelSsoLogin synchronously, so no QTRY is needed.
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("CancelSsoLogin")), 1);
}

void tst_OtherLoginPages::enterpriseEnterWhileDisabledDoesNothing()
{
    EnterpriseAuthLoginWidget page;
    page.show();
    Child<LineEdit>(&page, QStringLiteral("EnterpriseLoginAccountEdit"))->setText(QStringLiteral("li"));
    // With an account but no password, the Dark button is disabled and Enter must not reach
    // LoginThirdParty.
    QVERIFY(!Child<zvPushButton>(&page, QStringLiteral("Dark"))->isEnabled());
    QTest::keyClick(&page, Qt::Key_Enter);
    // The wait gives any deferred LoginThirdParty call time to appear before the zero count is
    // read.
    QTest::qWait(20);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginThirdParty")), 0);
    QTest::keyClicks(Child<SafePasswordEdit>(&page, QStringLiteral("PasswordEdit")), QStringLiteral("pw"));
    QTest::keyClick(&page, Qt::Key_Enter);
    // Once a password is typed, the same key starts exactly one third-party login.
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginThirdParty")), 1);
}

// Creates the QApplication the widgets need and runs each private slot in declaration order, with
// init and cleanup around each one.
QTEST_MAIN(tst_OtherLoginPages)
#include "tst_otherloginpages.moc"
