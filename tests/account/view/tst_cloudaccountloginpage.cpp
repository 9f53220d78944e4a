/*
 * Drives CloudAccountLoginPage on its own, with PageTestEnv's scripted SDK behind the engine, and
 * checks what reaches the SDK, the toast record and the page's child widgets. Each test makes a
 * fresh page through MakePage, and cleanup drops it before tearing the environment down. Children
 * are found by object name through Child, so a renamed widget turns into a null pointer here.
 * Saved accounts arrive through LoadHistory, and sign-in is checked by counting Login and
 * LoginByHistory calls and reading their last arguments.
 */
#include "PageTestEnv.h"

#include "view/CloudAccountLoginPage.h"
#include "view/LoginVerifyCodeBtn.h"

#include "ui_base/widget/CBaseTabWidget.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvPushButton.h"

#include <QApplication>
#include <QClipboard>

using vorn::grand_account::AccountHistoryParam;
using vorn::grand_account::LoginParams;

class tst_CloudAccountLoginPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and data row, so each starts with the shipped calling-code
    // table loaded and an empty toast record.
    void init() { m_env.SetUp(); }
    void cleanup()
    {
        // The page goes first, while the environment it was built in still exists.
        m_pPage.reset();
        m_env.TearDown();
    }

    void pasteChoosesCallingCode();
    void typedCallingCodeChoosesIt_data();
    void typedCallingCodeChoosesIt();
    void malformedNumberGetsToastAndNoCode();
    void signInBuildsUserName_data();
    void signInBuildsUserName();
    void rememberedSignInIsMaskAndSignsInByRecord();
    void editingAccountClearsMask();
    void smsAccountFirstListsAllPhoneAccounts();
    void savedAccountWithCallingCode();
    void deleteAndClearAllSavedAccounts();
    void modeSwitchWithoutForgetPasswordButton();
    void smsTabLeftOutByRegion();
    void callingCodesBeforeTheTableIsRead_data();
    void callingCodesBeforeTheTableIsRead();

private:
    // Replaces any earlier page; the fixed size and show give it a real layout, which the
    // isVisible and isHidden checks depend on.
    CloudAccountLoginPage* MakePage()
    {
        m_pPage.reset(new CloudAccountLoginPage);
        m_pPage->resize(360, 480);
        m_pPage->show();
        return m_pPage.data();
    }
    template <class T>
    T* Child(const QString& name) const
    {
        return m_pPage->findChild<T*>(name);
    }
    EditorComboBox* AccountBox() const { return Child<EditorComboBox>(QStringLiteral("AccountEdit")); }
    EditorComboBox* NumBox() const { return Child<EditorComboBox>(QStringLiteral("NumComboBox")); }
    SafePasswordEdit* Password() const { return Child<SafePasswordEdit>(QStringLiteral("PasswordEdit")); }
    LineEdit* Code() const { return Child<LineEdit>(QStringLiteral("VerificationCodeEdit")); }
    zvPushButton* SignIn() const { return Child<zvPushButton>(QStringLiteral("Dark")); }
    void ChooseCode(const QString& no)
    {
        // Items carry ids with a leading "+", so ChooseCode("44") looks up "+44"; the selection
        // signal is emitted by hand instead of clicking the list, and the page must then report
        // the code without the plus.
        const int index = NumBox()->IndexOfId(QStringLiteral("+") + no);
        QVERIFY(index >= 0);
        emit NumBox()->SignalItemSelected(index, NumBox()->ItemAt(index).id);
        QCOMPARE(m_pPage->CallingNumber(), no);
    }
    void Settle() { QTest::qWait(20); }

    PageTestEnv m_env;
    QScopedPointer<CloudAccountLoginPage> m_pPage;
};

void tst_CloudAccountLoginPage::pasteChoosesCallingCode()
{
    MakePage();
    // 86 is the code the page starts with before anything is typed or pasted.
    QCOMPARE(m_pPage->CallingNumber(), QStringLiteral("86"));
    QApplication::clipboard()->setText(QStringLiteral("+44 7700 900123"));
    AccountBox()->Editor()->setFocus();
    AccountBox()->Editor()->paste();
    // The "+44" prefix is split off: the box keeps only 7700900123, and the code may switch after
    // the paste, hence QTRY.
    QCOMPARE(AccountBox()->text(), QStringLiteral("7700900123"));
    QTRY_COMPARE(m_pPage->CallingNumber(), QStringLiteral("44"));

    // Without a calling code only the digits are taken; letters are refused as before.
    AccountBox()->Editor()->clear();
    QApplication::clipboard()->setText(QStringLiteral("138-0000-0000"));
    AccountBox()->Editor()->paste();
    // Dashes are dropped, so 138-0000-0000 becomes 13800000000.
    QCOMPARE(AccountBox()->text(), QStringLiteral("13800000000"));
    AccountBox()->Editor()->clear();
    QApplication::clipboard()->setText(QStringLiteral("call me"));
    AccountBox()->Editor()->paste();
    QVERIFY(AccountBox()->text().isEmpty());
    // 300 nines are cut down to 128 characters.
    QApplication::clipboard()->setText(QString(300, QLatin1Char('9')));
    AccountBox()->Editor()->paste();
    QCOMPARE(AccountBox()->text().size(), 128);
}

void tst_CloudAccountLoginPage::typedCallingCodeChoosesIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::newRow("with a blank") << "+44 7700900123" << "7700900123" << "44";
    QTest::newRow("without a blank") << "+447700900123" << "7700900123" << "44";
    QTest::newRow("one-digit code") << "+1 5551234567" << "5551234567" << "1";
    // Letters are refused as before, whatever came first.
    QTest::newRow("letters") << "+4x4 77" << "77" << "44";
}

// Without a mouse the calling-code box is out of reach: "+" and the code typed before the number choose it.
void tst_CloudAccountLoginPage::typedCallingCodeChoosesIt()
{
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, code);
    MakePage();
    AccountBox()->Editor()->setFocus();
    QTest::keyClicks(AccountBox()->Editor(), typed);
    // Keys are typed one at a time, and only the digits after the code stay in the box: "+4x4 77"
    // gives 77 with code 44.
    QCOMPARE(AccountBox()->text(), number);
    QTRY_COMPARE(m_pPage->CallingNumber(), code);
}

void tst_CloudAccountLoginPage::malformedNumberGetsToastAndNoCode()
{
    MakePage();
    AccountBox()->setText(QStringLiteral("12345678901"));
    // The button's signal is emitted directly to request a code for this number.
    emit m_pPage->findChild<LoginVerifyCodeBtn*>()->SignalClickAfterCheckNetwork();
    // Toast 131175 must be the only toast, and no Robot_Check popup may open.
    QCOMPARE(PageTestEnv::ToastCodes(), QList<int>{131175});
    QVERIFY(!ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("Robot_Check")));
}

void tst_CloudAccountLoginPage::signInBuildsUserName_data()
{
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("sms");
    QTest::addColumn<QString>("userName");
    // With 86 the user name is the bare number; other codes are sent as code, blank and number, as
    // in "44 7700900123".
    QTest::newRow("86 password") << "86" << "13800000000" << false << "13800000000";
    QTest::newRow("44 password") << "44" << "7700900123" << false << "44 7700900123";
    QTest::newRow("44 sms by enter") << "44" << "7700900123" << true << "44 7700900123";
}

void tst_CloudAccountLoginPage::signInBuildsUserName()
{
    QFETCH(QString, callingCode);
    QFETCH(QString, number);
    QFETCH(bool, sms);
    QFETCH(QString, userName);
    MakePage();
    ChooseCode(callingCode);
    QTest::keyClicks(AccountBox()->Editor(), number);
    // The SMS path switches tab by emitting the tab widget's signal and signs in with Return in
    // the code field, not with the button.
    if (sms) {
        emit Child<CBaseTabWidget>(QStringLiteral("PhoneSwtichTabWidget"))
            ->SignalOnTabClickChange(QStringLiteral("SMS_CODE_LOGIN"));
        QVERIFY(Code()->isVisible());
        QVERIFY(Password()->isHidden());
        QTest::keyClicks(Code(), QStringLiteral("123456"));
        Settle();
        QTest::keyClick(Code(), Qt::Key_Return);
    } else {
        QTest::keyClicks(Password(), QStringLiteral("typed-pw"));
        Settle();
        QVERIFY(SignIn()->isEnabled());
        SignIn()->click();
    }
    // Both paths reach Login, not LoginByHistory: the code or typed password is the password, no
    // token algorithm is set, and the account type tells SMS from password.
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 1);
    const LoginParams params = m_env.Sdk().LastArgs(QStringLiteral("Login")).at(0).value<LoginParams>();
    QCOMPARE(QString::fromStdString(params.username), userName);
    QCOMPARE(QString::fromStdString(params.password), sms ? QStringLiteral("123456") : QStringLiteral("typed-pw"));
    QVERIFY(params.tokenAlgorithm.empty());
    QCOMPARE(params.accountType, sms ? int32_t(vorn::grand_account::ACCOUNT_TYPE_SMS_CODE)
                                     : int32_t(vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD));
}

void tst_CloudAccountLoginPage::rememberedSignInIsMaskAndSignsInByRecord()
{
    MakePage();
    // A saved account of type 0 fills the box and puts the password field into its masked state.
    m_env.LoadHistory({PageTestEnv::Saved("13800000000", 0)});
    QCOMPARE(AccountBox()->text(), QStringLiteral("13800000000"));
    QVERIFY(Password()->IsPasswordSetted());
    // Nothing secret can be read back: the text is a fixed mask, GetPassword is empty, the eye stays hidden.
    QVERIFY(!Password()->text().contains(QStringLiteral("device-token")));
    QCOMPARE(Password()->text().size(), int(PasswordEdit::kMaskLength));
    QVERIFY(Password()->GetPassword().isEmpty());
    QVERIFY(Password()->VisibleButton()->isHidden());
    // Clicking the hidden eye button must not reveal anything: the echo mode stays Password.
    Password()->VisibleButton()->click();
    QCOMPARE(Password()->echoMode(), QLineEdit::Password);
    Password()->setFocus();
    Password()->selectAll();
    // The clipboard is cleared first, so an empty clipboard after Copy shows that the copy was
    // refused.
    QApplication::clipboard()->clear();
    QTest::keySequence(Password(), QKeySequence::Copy);
    QVERIFY(QApplication::clipboard()->text().isEmpty());

    Settle();
    // Enter with the untouched mask signs in with the saved record through LoginByHistory, never
    // through Login.
    QTest::keyClick(Password(), Qt::Key_Enter);
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 1);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 0);
    const auto record = m_env.Sdk().LastArgs(QStringLiteral("LoginByHistory")).at(0).value<AccountHistoryParam>();
    QCOMPARE(record.username, std::string("13800000000"));
}

void tst_CloudAccountLoginPage::editingAccountClearsMask()
{
    MakePage();
    m_env.LoadHistory({PageTestEnv::Saved("13800000000", 0)});
    QVERIFY(Password()->IsPasswordSetted());
    // A single Backspace in the account box drops the mask and empties the password, so sign-in is
    // disabled.
    QTest::keyClick(AccountBox()->Editor(), Qt::Key_Backspace);
    QVERIFY(!Password()->IsPasswordSetted());
    QVERIFY(Password()->text().isEmpty());
    Settle();
    QVERIFY(!SignIn()->isEnabled());

    // Typing into the mask starts a new password, signed in as typed.
    emit AccountBox()->SignalItemSelected(0, AccountBox()->ItemAt(0).id);
    // Choosing the saved item again restores the mask before the typing step.
    QVERIFY(Password()->IsPasswordSetted());
    QTest::keyClicks(Password(), QStringLiteral("new"));
    QVERIFY(!Password()->IsPasswordSetted());
    QCOMPARE(Password()->GetPassword(), QStringLiteral("new"));
    Settle();
    SignIn()->click();
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("Login")), 1);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("LoginByHistory")), 0);
}

void tst_CloudAccountLoginPage::smsAccountFirstListsAllPhoneAccounts()
{
    MakePage();
    m_env.LoadHistory({PageTestEnv::Saved("13900000000", 2, 3), PageTestEnv::Saved("44 7700900123", 0, 2),
                       PageTestEnv::Saved("a@b.com", 1, 1)});
    // Times 3, 2 and 1 make the type 2 account the newest, so it is shown and gets no mask; the
    // type 1 e-mail account is not offered, which leaves two items.
    QCOMPARE(AccountBox()->text(), QStringLiteral("13900000000"));
    QVERIFY(!Password()->IsPasswordSetted());
    QVERIFY(Password()->text().isEmpty());
    QCOMPARE(AccountBox()->Count(), 2);
    // A bare saved number gets +86 in its id, and "44 7700900123" becomes "+44 7700900123".
    QCOMPARE(AccountBox()->ItemAt(0).id, QStringLiteral("+86 13900000000"));
    QCOMPARE(AccountBox()->ItemAt(1).id, QStringLiteral("+44 7700900123"));
}

void tst_CloudAccountLoginPage::savedAccountWithCallingCode()
{
    MakePage();
    // The saved name "1 5551234567" splits into code 1 and number 5551234567.
    m_env.LoadHistory({PageTestEnv::Saved("1 5551234567", 0)});
    QCOMPARE(AccountBox()->ItemAt(0).id, QStringLiteral("+1 5551234567"));
    QCOMPARE(m_pPage->CallingNumber(), QStringLiteral("1"));
    QCOMPARE(AccountBox()->text(), QStringLiteral("5551234567"));

    // Choosing another calling code filters the offered accounts.
    ChooseCode(QStringLiteral("86"));
    // No saved account uses 86, so nothing is offered.
    QCOMPARE(AccountBox()->Count(), 0);
    ChooseCode(QStringLiteral("1"));
    QCOMPARE(AccountBox()->Count(), 1);
}

void tst_CloudAccountLoginPage::deleteAndClearAllSavedAccounts()
{
    MakePage();
    m_env.LoadHistory({PageTestEnv::Saved("13800000000", 0, 3), PageTestEnv::Saved("13900000000", 0, 2),
                       PageTestEnv::Saved("13700000000", 2, 1)});
    // The newest record, 13800000000 at time 3, is the one shown.
    QCOMPARE(AccountBox()->text(), QStringLiteral("13800000000"));
    // Calls made while loading are cleared, so the counts below start at zero.
    m_env.Sdk().ClearCalls();

    // Deleting the shown account empties the box and the mask.
    AccountBox()->ShowDropDown();
    // Row 0 is the account that is shown.
    emit AccountBox()->DropDown()->SignalRowDeleted(0);
    QCOMPARE(AccountBox()->Count(), 2);
    QVERIFY(AccountBox()->text().isEmpty());
    QVERIFY(!Password()->IsPasswordSetted());
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("DelAccountHistory")), 1);

    emit AccountBox()->DropDown()->SignalClearAll();
    QCOMPARE(AccountBox()->Count(), 0);
    // One request per saved account, the two that were still offered (the requests run side by side, in no
    // fixed order).
    QTRY_COMPARE(m_env.Sdk().CallCount(QStringLiteral("DelAccountHistory")), 3);
    // The first DelAccountHistory call is the single delete, so mid(1) keeps the clear-all calls,
    // and sorting removes their order.
    QStringList cleared;
    for (const auto& call : m_env.Sdk().CallsOf(QStringLiteral("DelAccountHistory")).mid(1))
        cleared << QString::fromStdString(call.args.at(0).value<AccountHistoryParam>().username);
    cleared.sort();
    QCOMPARE(cleared, QStringList({QStringLiteral("13700000000"), QStringLiteral("13900000000")}));
}

void tst_CloudAccountLoginPage::modeSwitchWithoutForgetPasswordButton()
{
    // Both options are set before the page is made, so the page is built with these values.
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_login_forget_password"), false);
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_login_register"), false);
    MakePage();
    QVERIFY(!Child<zvPushButton>(QStringLiteral("ForgetPasswordBtn")));
    emit Child<CBaseTabWidget>(QStringLiteral("PhoneSwtichTabWidget"))
        ->SignalOnTabClickChange(QStringLiteral("SMS_CODE_LOGIN"));
    QCOMPARE(m_pPage->CurrentAction(), QStringLiteral("SMS_CODE_LOGIN"));
    QVERIFY(Code()->isVisible());
    QVERIFY(Password()->isHidden());
    emit Child<CBaseTabWidget>(QStringLiteral("PhoneSwtichTabWidget"))
        ->SignalOnTabClickChange(QStringLiteral("PASSWORD_LOGIN"));
    QVERIFY(Password()->isVisible());
    QVERIFY(Code()->isHidden());
}

void tst_CloudAccountLoginPage::smsTabLeftOutByRegion()
{
    // The region table lists only cloud_login_by_phone and shared_num_combox for this view, so the
    // SMS tab and the register button are left out.
    QVERIFY(RegionConfig::Instance().LoadFromJson(
        R"({"regions": {"account.view.cloud_login_view": ["cloud_login_by_phone", "shared_num_combox"]}})"));
    MakePage();
    auto* tabs = Child<CBaseTabWidget>(QStringLiteral("PhoneSwtichTabWidget"));
    QCOMPARE(tabs->Actions(), QStringList{QStringLiteral("PASSWORD_LOGIN")});
    QVERIFY(!Child<zvPushButton>(QStringLiteral("RegisterBtn")));
}

void tst_CloudAccountLoginPage::callingCodesBeforeTheTableIsRead_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("code");
    // Whether the step needed the table before the first paint.
    QTest::addColumn<bool>("read");
    // read is false only for a saved account with the default code 86, which the page can show
    // without the table.
    QTest::newRow("window paints") << "paint" << "86" << true;
    QTest::newRow("list opened") << "open" << "86" << true;
    QTest::newRow("number pasted") << "paste" << "44" << true;
    QTest::newRow("saved account of another code") << "saved 44" << "44" << true;
    QTest::newRow("saved account of the default code") << "saved 86" << "86" << false;
}

// The page is made before the first paint, while the table waits: the box shows the default code, and
// whatever needs the table reads it then.
void tst_CloudAccountLoginPage::callingCodesBeforeTheTableIsRead()
{
    QFETCH(QString, step);
    QFETCH(QString, code);
    QFETCH(bool, read);
    CountryCallingCodeHelper* helper = CountryCallingCodeHelper::GetInstance();
    // entries is counted from the table SetUp already loaded; after LoadLater the helper reports
    // that it is not loaded.
    const int entries = helper->GetCountryCallingCodes().size();
    helper->LoadLater(QStringLiteral(SHIPPED_CALLING_CODES));
    // The page is built but not shown, so it has not been painted yet.
    m_pPage.reset(new CloudAccountLoginPage);
    m_pPage->resize(360, 480);
    QCOMPARE(NumBox()->text(), QStringLiteral("+86"));
    QCOMPARE(NumBox()->Count(), 0);
    QVERIFY(!helper->IsLoaded());

    if (step == QLatin1String("paint")) {
        m_pPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pPage.data()));
        QTRY_COMPARE(NumBox()->Count(), entries);
    } else if (step == QLatin1String("open")) {
        QTest::mouseClick(NumBox()->Editor(), Qt::LeftButton);
        QVERIFY(NumBox()->IsDropDownVisible());
        QCOMPARE(NumBox()->DropDown()->RowCount(), entries);
    } else if (step == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("+44 7700 900123"));
        AccountBox()->Editor()->paste();
        QCOMPARE(AccountBox()->text(), QStringLiteral("7700900123"));
    } else {
        // step.mid(6) takes what follows "saved ": "saved 44" gives the record "44 7700900123",
        // and "saved 86" gives the bare 13800000000.
        const QString saved = step.mid(6) == QLatin1String("86") ? QStringLiteral("13800000000")
                                                                  : step.mid(6) + QStringLiteral(" 7700900123");
        m_env.LoadHistory({PageTestEnv::Saved(saved.toUtf8().constData(), 0)});
        QCOMPARE(AccountBox()->Count(), 1);
    }
    QTRY_COMPARE(m_pPage->CallingNumber(), code);
    QCOMPARE(helper->IsLoaded(), read);
    // When read is false the list is still empty at this point.
    QCOMPARE(NumBox()->Count(), read ? entries : 0);
    // Choosing from the list works whichever way the table came.
    m_pPage->show();
    QTRY_COMPARE(NumBox()->Count(), entries);
    // Choosing 852 needs that filled list; the box started with no entries.
    ChooseCode(QStringLiteral("852"));
    QCOMPARE(NumBox()->text(), QStringLiteral("+852"));
}

QTEST_MAIN(tst_CloudAccountLoginPage)
#include "tst_cloudaccountloginpage.moc"
