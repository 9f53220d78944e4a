#include "PageTestEnv.h"
#include "Widgets.h"

#include "view/CloudAccountLoginPage.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"

#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/ztms.h"

#include <QApplication>
#include <QClipboard>

using vorn::grand_account::AccountHistoryParam;
using vorn::grand_account::ThirdPartyInfo;

namespace {

const int kSavedSignInRejected = 901009;

using testsupport::FirstVisible;

} // namespace

// The login pages as a person meets them: the history has loaded at start, then the login widget shows
// the pages, each made when its way is first chosen.
class tst_LoginPagesAfterHistory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env.SetUp();
        zv_router::StandIns::Instance().SetValue(QStringLiteral("ztms.GetStaticTextMessageList"),
                                                 QVariant::fromValue(zv_router::ztms::StaticTextMessage()));
    }
    void cleanup()
    {
        m_pWidget.reset();
        m_env.TearDown();
    }

    void pageMadeAfterHistoryIsFilled_data();
    void pageMadeAfterHistoryIsFilled();
    void rememberedEnterpriseSignIn();
    void rejectedRememberedPhoneSignInLosesItsMask();
    void rememberedPhoneSignInKeepsItsCallingCode_data();
    void rememberedPhoneSignInKeepsItsCallingCode();
    void rememberedPhoneSignInForAnotherCodeTellsWhatToDo_data();
    void rememberedPhoneSignInForAnotherCodeTellsWhatToDo();
    void backOnTheLoginPageTheFieldFollowsThePageRule();
    void overLongPasteIsCut_data();
    void overLongPasteIsCut();
    void historyAfterTypingKeepsWhatWasTyped_data();
    void historyAfterTypingKeepsWhatWasTyped();
    void enterprisePageKeepsTypingOverHistoryReload();

private:
    LoginWidget* MakeLoginWidget()
    {
        m_pWidget.reset(new LoginWidget);
        m_pWidget->Init();
        m_pWidget->resize(820, 520);
        m_pWidget->show();
        if (!QTest::qWaitForWindowExposed(m_pWidget.data()))
            qWarning("login widget not exposed");
        return m_pWidget.data();
    }
    LoginWayWidget* Ways() const { return m_pWidget->GetCloudLoginWidget()->GetLoginWayWidget(); }
    // Clicks the way's button, as a person does, and answers its page.
    QWidget* ChooseWay(const QString& way)
    {
        if (Ways()->CurrentWay() != way) {
            for (LoginWayIconButton* button : Ways()->Buttons()) {
                if (button->objectName() == way && button->isVisible())
                    QTest::mouseClick(button->UpButton(), Qt::LeftButton);
            }
        }
        QWidget* page = Ways()->Pages().value(way);
        return page && page->isVisible() ? page : nullptr;
    }
    static AccountHistoryParam SavedSso(const char* domain, int64_t time = 1)
    {
        AccountHistoryParam record = PageTestEnv::Saved(domain, vorn::grand_account::ACCOUNT_TYPE_SSO, time);
        record.accountId = "acc-zhang-acme";
        record.thirdPartyDomain = domain;
        return record;
    }
    // The enterprise named on the domain page; the engine's answer brings the enterprise page.
    EnterpriseAuthLoginWidget* ToEnterprisePage(QWidget* domainPage)
    {
        ThirdPartyInfo info;
        info.partyName = "Acme Robotics";
        info.authType = 0;
        m_env.Sdk().SetPayload(QStringLiteral("QueryThirdPartyAuthInfoV3"), QVariant::fromValue(info));
        auto* next = FirstVisible<zvPushButton>(domainPage, QStringLiteral("Dark"));
        if (!next || !QTest::qWaitFor([next]() { return next->isEnabled(); }))
            return nullptr;
        QTest::mouseClick(next, Qt::LeftButton);
        EnterpriseAuthLoginWidget* page = m_pWidget->GetEnterprisePage();
        return QTest::qWaitFor([page]() { return page->isVisible(); }) ? page : nullptr;
    }
    // The phone page, the first one shown, after the history has brought one saved account.
    CloudAccountLoginPage* PhonePageWithSaved(const QString& saved)
    {
        m_env.LoadHistory({PageTestEnv::Saved(saved.toUtf8().constData(), 0)});
        MakeLoginWidget();
        auto* page = qobject_cast<CloudAccountLoginPage*>(Ways()->Pages().value(LoginWayWidget::kWayPhone));
        return page && page->isVisible() ? page : nullptr;
    }

    PageTestEnv m_env;
    QScopedPointer<LoginWidget> m_pWidget;
};

void tst_LoginPagesAfterHistory::pageMadeAfterHistoryIsFilled_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("enterprise domain") << LoginWayWidget::kWayEnterprise << "InputEnterpriseEdit" << "acme";
    QTest::newRow("e-mail") << LoginWayWidget::kWayEmail << "AccountEdit" << "li@acme.com";
    QTest::newRow("phone") << LoginWayWidget::kWayPhone << "AccountEdit" << "13800000000";
}

void tst_LoginPagesAfterHistory::pageMadeAfterHistoryIsFilled()
{
    QFETCH(QString, way);
    QFETCH(QString, field);
    QFETCH(QString, text);
    m_env.LoadHistory({PageTestEnv::Saved("13800000000", 0, 30), PageTestEnv::Saved("li@acme.com", 1, 20),
                       SavedSso("acme.corvane.local", 10)});
    MakeLoginWidget();
    QWidget* page = nullptr;
    QTRY_VERIFY(page = ChooseWay(way));
    QWidget* edit = FirstVisible<QWidget>(page, field);
    QVERIFY(edit);
    const QString shown = qobject_cast<QLineEdit*>(edit) ? static_cast<QLineEdit*>(edit)->text()
                                                         : static_cast<DropDownEditBase*>(edit)->text();
    QCOMPARE(shown, text);
}

// A saved single sign-on of the enterprise: the enterprise page shows whose it is and a mask for it. When the
// service no longer takes that saved sign-in, the mask goes, so that the next Sign In is not the same failure.
void tst_LoginPagesAfterHistory::rememberedEnterpriseSignIn()
{
    m_env.LoadHistory({SavedSso("acme.corvane.local")});
    MakeLoginWidget();
    QWidget* domainPage = nullptr;
    QTRY_VERIFY(domainPage = ChooseWay(LoginWayWidget::kWayEnterprise));
    auto* input = FirstVisible<LineEdit>(domainPage, QStringLiteral("InputEnterpriseEdit"));
    input->setText(QStringLiteral("acme"));
    EnterpriseAuthLoginWidget* page = ToEnterprisePage(domainPage);
    QVERIFY(page);
    auto* account = FirstVisible<LineEdit>(page, QStringLiteral("EnterpriseLoginAccountEdit"));
    auto* password = FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"));
    auto* signIn = FirstVisible<zvPushButton>(page, QStringLiteral("Dark"));
    QCOMPARE(account->text(), QStringLiteral("acme.corvane.local"));
    QVERIFY(password->IsPasswordSetted());
    QVERIFY(signIn->isEnabled());

    m_env.Sdk().SetAnswer(QStringLiteral("LoginByHistory"), kSavedSignInRejected, "saved sign-in is no longer valid");
    QTest::mouseClick(signIn, Qt::LeftButton);
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 1);
    QTRY_VERIFY(!password->IsPasswordSetted());
    QVERIFY(password->text().isEmpty());
    QTRY_COMPARE(PageTestEnv::Engine()->GetLoginState(), int32_t(AccountLoginHelper::None));
    QVERIFY(!signIn->isEnabled());
    QTest::keyClick(password, Qt::Key_Return);
    QTest::qWait(20);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 1);
}

// The same on the phone page: a saved sign-in the service refused is not offered again.
void tst_LoginPagesAfterHistory::rejectedRememberedPhoneSignInLosesItsMask()
{
    CloudAccountLoginPage* page = PhonePageWithSaved(QStringLiteral("44 7700900123"));
    QVERIFY(page);
    auto* password = FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"));
    auto* signIn = FirstVisible<zvPushButton>(page, QStringLiteral("Dark"));
    QTRY_VERIFY(signIn->isEnabled());
    m_env.Sdk().SetAnswer(QStringLiteral("LoginByHistory"), kSavedSignInRejected, "saved sign-in is no longer valid");
    QTest::mouseClick(signIn, Qt::LeftButton);
    QTRY_VERIFY(!password->IsPasswordSetted());
    QTRY_VERIFY(!signIn->isEnabled());
    QCOMPARE(FirstVisible<EditorComboBox>(page, QStringLiteral("AccountEdit"))->text(), QStringLiteral("7700900123"));
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 1);
}

void tst_LoginPagesAfterHistory::rememberedPhoneSignInKeepsItsCallingCode_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("callingCode");
    QTest::newRow("home code") << "13800000000" << "86";
    QTest::newRow("other code") << "44 7700900123" << "44";
    QTest::newRow("saved with its plus") << "+44 7700900123" << "44";
    QTest::newRow("masked, home code") << "138****0000" << "86";
    QTest::newRow("masked, other code") << "852 9123****" << "852";
}

// Sign In with the mask signs in by the saved record, whatever calling code it carries.
void tst_LoginPagesAfterHistory::rememberedPhoneSignInKeepsItsCallingCode()
{
    QFETCH(QString, saved);
    QFETCH(QString, callingCode);
    CloudAccountLoginPage* page = PhonePageWithSaved(saved);
    QVERIFY(page);
    QCOMPARE(page->CallingNumber(), callingCode);
    auto* password = FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"));
    QVERIFY(password->IsPasswordSetted());
    auto* signIn = FirstVisible<zvPushButton>(page, QStringLiteral("Dark"));
    QTRY_VERIFY(signIn->isEnabled());
    QTest::mouseClick(signIn, Qt::LeftButton);
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 1);
    const auto record = m_env.Sdk().LastArgs(QStringLiteral("LoginByHistory")).at(0).value<AccountHistoryParam>();
    QCOMPARE(QString::fromStdString(record.username), saved);
    QVERIFY(PageTestEnv::ToastTexts().isEmpty());
}

void tst_LoginPagesAfterHistory::rememberedPhoneSignInForAnotherCodeTellsWhatToDo_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("chosenCode");
    QTest::newRow("code changed after") << "44 7700900123" << "1";
    QTest::newRow("masked, code changed after") << "852 9123****" << "86";
    // No such calling code in the table: the box cannot show it.
    QTest::newRow("unknown code") << "999 5550123" << "";
}

// The mask cannot stand for a number under another calling code: Sign In says so and leaves the page ready for
// a password; typing one signs in as shown.
void tst_LoginPagesAfterHistory::rememberedPhoneSignInForAnotherCodeTellsWhatToDo()
{
    QFETCH(QString, saved);
    QFETCH(QString, chosenCode);
    CloudAccountLoginPage* page = PhonePageWithSaved(saved);
    QVERIFY(page);
    auto* numBox = FirstVisible<EditorComboBox>(page, QStringLiteral("NumComboBox"));
    if (!chosenCode.isEmpty()) {
        const int index = numBox->IndexOfId(QStringLiteral("+") + chosenCode);
        QVERIFY(index >= 0);
        emit numBox->SignalItemSelected(index, numBox->ItemAt(index).id);
    }
    auto* password = FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"));
    auto* signIn = FirstVisible<zvPushButton>(page, QStringLiteral("Dark"));
    QTRY_VERIFY(signIn->isEnabled());
    QTest::mouseClick(signIn, Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 0);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 0);
    QVERIFY(!password->IsPasswordSetted());
    QCOMPARE(PageTestEnv::ToastTexts(),
             QStringList{zvTranslateMgr::Tr(QStringLiteral("account.Remembered sign-in is for another calling code"))});
    // The password field has the keyboard (once the window is active).
    QCOMPARE(page->focusWidget(), password);

    QTest::keyClicks(password, QStringLiteral("Harbor-7315"));
    QTest::qWait(20);
    QTest::keyClick(password, Qt::Key_Return);
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 1);
}

// Back from another page, the keyboard goes where choosing the way would put it: with a remembered sign-in
// filled in, to the password, so that Enter signs in.
void tst_LoginPagesAfterHistory::backOnTheLoginPageTheFieldFollowsThePageRule()
{
    CloudAccountLoginPage* page = PhonePageWithSaved(QStringLiteral("13800000000"));
    QVERIFY(page);
    auto* password = FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"));
    QVERIFY(password->IsPasswordSetted());
    m_pWidget->ShowEnterpriseAuthLoginWidget();
    EnterpriseAuthLoginWidget* enterprise = m_pWidget->GetEnterprisePage();
    QTRY_VERIFY(enterprise->isVisible());
    QTest::mouseClick(FirstVisible<zvPushButton>(enterprise, QStringLiteral("LeftArrowBtn")), Qt::LeftButton);
    QTRY_VERIFY(page->isVisible());
    QTRY_COMPARE(page->focusWidget(), password);
}

void tst_LoginPagesAfterHistory::overLongPasteIsCut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    const QString longName = QString(1000, QLatin1Char('a'));
    QTest::newRow("domain") << LoginWayWidget::kWayEnterprise << "InputEnterpriseEdit" << longName;
    QTest::newRow("e-mail address") << LoginWayWidget::kWayEmail << "AccountEdit" << longName + "@acme.com";
    QTest::newRow("e-mail password") << LoginWayWidget::kWayEmail << "PasswordEdit" << longName;
    QTest::newRow("phone password") << LoginWayWidget::kWayPhone << "PasswordEdit" << longName;
    QTest::newRow("phone number") << LoginWayWidget::kWayPhone << "AccountEdit" << QString(1000, QLatin1Char('1'));
}

// Far too much pasted into a field: what fits stays, the page keeps working.
void tst_LoginPagesAfterHistory::overLongPasteIsCut()
{
    QFETCH(QString, way);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    m_env.LoadHistory({PageTestEnv::Saved("13800000000", 0)});
    MakeLoginWidget();
    QWidget* page = nullptr;
    QTRY_VERIFY(page = ChooseWay(way));
    QWidget* target = FirstVisible<QWidget>(page, field);
    QVERIFY(target);
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (!edit)
        edit = static_cast<DropDownEditBase*>(target)->Editor();
    edit->setFocus();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keySequence(edit, QKeySequence::Paste);
    QVERIFY(edit->text().size() <= 128);
    QVERIFY(page->isVisible());
    QVERIFY(PageTestEnv::ToastTexts().isEmpty());
}

void tst_LoginPagesAfterHistory::historyAfterTypingKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("account");
    // "mask" for a remembered sign-in; "-" where the page has no password.
    QTest::addColumn<QString>("password");
    const QString phone = LoginWayWidget::kWayPhone;
    const QString mail = LoginWayWidget::kWayEmail;
    const QString domain = LoginWayWidget::kWayEnterprise;
    QTest::newRow("phone, number typed") << phone << "AccountEdit" << "13912345678" << "13912345678" << "";
    QTest::newRow("phone, password typed") << phone << "PasswordEdit" << "Typed-pw1" << "13800000000" << "Typed-pw1";
    QTest::newRow("phone, calling code chosen") << phone << "NumComboBox" << "44" << "" << "";
    QTest::newRow("phone, nothing typed") << phone << "" << "" << "13800000000" << "mask";
    QTest::newRow("e-mail, address typed") << mail << "AccountEdit" << "me@home.org" << "me@home.org" << "";
    QTest::newRow("e-mail, password typed") << mail << "PasswordEdit" << "Typed-pw1" << "li@acme.com" << "Typed-pw1";
    QTest::newRow("e-mail, nothing typed") << mail << "" << "" << "li@acme.com" << "mask";
    QTest::newRow("enterprise, domain typed") << domain << "InputEnterpriseEdit" << "globex" << "globex" << "-";
    QTest::newRow("enterprise, nothing typed") << domain << "" << "" << "acme" << "-";
}

// The saved accounts arrive after the user has started typing (a slow service at start): they fill only the
// fields the user has left alone, a typed password stays, and the saved accounts are offered all the same.
void tst_LoginPagesAfterHistory::historyAfterTypingKeepsWhatWasTyped()
{
    QFETCH(QString, way);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, account);
    QFETCH(QString, password);
    MakeLoginWidget();
    QWidget* page = nullptr;
    QTRY_VERIFY(page = ChooseWay(way));
    const QString accountName = way == LoginWayWidget::kWayEnterprise ? QStringLiteral("InputEnterpriseEdit")
                                                                      : QStringLiteral("AccountEdit");
    // Found shown or not: a page the user has not typed on gives way to the configured one.
    const auto editorOf = [page](const QString& name) -> QLineEdit* {
        QWidget* widget = page->findChild<QWidget*>(name);
        if (auto* box = qobject_cast<DropDownEditBase*>(widget))
            return box->Editor();
        return qobject_cast<QLineEdit*>(widget);
    };
    if (field == QLatin1String("NumComboBox")) {
        auto* numBox = FirstVisible<EditorComboBox>(page, field);
        QTest::mouseClick(numBox->Editor(), Qt::LeftButton);
        QTRY_VERIFY(numBox->IsDropDownVisible());
        emit numBox->DropDown()->SignalRowChosen(numBox->IndexOfId(QStringLiteral("+") + typed));
        QCOMPARE(numBox->text(), QStringLiteral("+") + typed);
    } else if (!field.isEmpty()) {
        QLineEdit* edit = editorOf(field);
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, typed);
    }

    m_env.LoadHistory({PageTestEnv::Saved("13800000000", 0, 30), PageTestEnv::Saved("li@acme.com", 1, 20),
                       SavedSso("acme.corvane.local", 10)});
    QCOMPARE(editorOf(accountName)->text(), account);
    if (field == QLatin1String("NumComboBox"))
        QCOMPARE(static_cast<CloudAccountLoginPage*>(page)->CallingNumber(), typed);
    // Typed on, the page stays in front, the keyboard where it was.
    QCOMPARE(page->isVisible(), !field.isEmpty() || way == LoginWayWidget::kWayPhone);
    if (!field.isEmpty() && field != QLatin1String("NumComboBox"))
        QCOMPARE(page->focusWidget(), editorOf(field));
    if (password != QLatin1String("-")) {
        auto* secret = page->findChild<SafePasswordEdit*>(QStringLiteral("PasswordEdit"));
        QCOMPARE(secret->IsPasswordSetted(), password == QLatin1String("mask"));
        if (password != QLatin1String("mask"))
            QCOMPARE(secret->GetPassword(), password);
        // The saved account is offered whatever stays in the field.
        auto* box = page->findChild<DropDownEditBase*>(QStringLiteral("AccountEdit"));
        QCOMPARE(box->Count(), 1);
        QVERIFY(box->ItemAt(0).id.contains(way == LoginWayWidget::kWayEmail ? QStringLiteral("li@acme.com")
                                                                             : QStringLiteral("13800000000")));
    }
}

// The enterprise page, like the others, keeps what the user typed when the saved accounts are read again (a
// failed login elsewhere, a logout); untouched, it takes the saved sign-in afresh.
void tst_LoginPagesAfterHistory::enterprisePageKeepsTypingOverHistoryReload()
{
    // The SDK keeps its server, so a reload does not set one (which would bring the login form back).
    m_env.Sdk().SetPayload(QStringLiteral("GetDispatcherHost"),
                           QVariant::fromValue(std::string("https://corvane.local")));
    m_env.LoadHistory({SavedSso("acme.corvane.local")});
    MakeLoginWidget();
    QWidget* domainPage = nullptr;
    QTRY_VERIFY(domainPage = ChooseWay(LoginWayWidget::kWayEnterprise));
    FirstVisible<LineEdit>(domainPage, QStringLiteral("InputEnterpriseEdit"))->setText(QStringLiteral("acme"));
    EnterpriseAuthLoginWidget* page = ToEnterprisePage(domainPage);
    QVERIFY(page);
    auto* account = FirstVisible<LineEdit>(page, QStringLiteral("EnterpriseLoginAccountEdit"));
    auto* password = FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"));
    m_env.LoadHistory({SavedSso("acme.corvane.local")});
    QCOMPARE(account->text(), QStringLiteral("acme.corvane.local"));
    QVERIFY(password->IsPasswordSetted());

    account->selectAll();
    QTest::keyClicks(account, QStringLiteral("zhang.wei"));
    QTest::keyClicks(password, QStringLiteral("Typed-pw1"));
    m_env.LoadHistory({SavedSso("acme.corvane.local")});
    QCOMPARE(account->text(), QStringLiteral("zhang.wei"));
    QCOMPARE(password->GetPassword(), QStringLiteral("Typed-pw1"));
    QVERIFY(page->isVisible());
    auto* signIn = FirstVisible<zvPushButton>(page, QStringLiteral("Dark"));
    QVERIFY(signIn && signIn->isEnabled());
}

QTEST_MAIN(tst_LoginPagesAfterHistory)
#include "tst_loginpagesafterhistory.moc"
