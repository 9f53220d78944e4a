/*
 * Qt Test cases for the second-factor login page. Each slot builds a LoginTwoFactorWidget or a
 * BindAccountWidget, drives it through SetAuthFactor, Reset, key and mouse clicks, direct engine
 * calls or signals emitted on the shared engine, then checks what is shown. It also checks what
 * the scripted SDK in PageTestEnv recorded: call counts, last arguments and toasts. The pages are
 * never wired to the engine by the test, so every effect checked comes through the engine
 * singleton that PageTestEnv::Engine() answers.
 */
#include "PageTestEnv.h"

#include "view/BindAccountWidget.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/LoginVerifyCodeBtn.h"
#include "vorn/Operations.h"
#include "vorn/ScriptedBackend.h"

#include "ui_base/widget/CompleterComboBox.h"

#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QPainter>

// Qt Test runs init before and cleanup after every test function and every data row, so each row
// gets its own set-up PageTestEnv.
class tst_LoginTwoFactorWidget : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void factorTypeChoosesField_data();
    void factorTypeChoosesField();
    void failureToastTexts_data();
    void failureToastTexts();
    void enterWithEmptyFieldDoesNothing();
    void resetEmptiesFieldsKeepsButton();
    void onlyTheAskingPageCountsDown();
    void paintsShadowFrame();
    void hintIsOneSentenceInEveryLanguage_data();
    void hintIsOneSentenceInEveryLanguage();

private:
    PageTestEnv m_env;
};

// Factor types 0, 1 and 3 stand for mobile, e-mail and password; the mobile hint has a no-break
// space where the destination had a plain one, keeping calling code and number on one line.
void tst_LoginTwoFactorWidget::factorTypeChoosesField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("hint");
    QTest::newRow("mobile") << 0 << "The code will be sent to mobile number +86\u00a0138****0000";
    QTest::newRow("email") << 1 << "The code will be sent to email address li***@acme.com";
    QTest::newRow("password") << 3 << "Enter the password of li";
}

void tst_LoginTwoFactorWidget::factorTypeChoosesField()
{
    QFETCH(int, type);
    QFETCH(QString, hint);
    LoginTwoFactorWidget page;
    // The phone destination carries an ordinary space, so the expected hint proves the page swaps
    // it.
    const QString destination = type == 0 ? QStringLiteral("+86 138****0000")
        : type == 1                         ? QStringLiteral("li***@acme.com")
                                            : QStringLiteral("li");
    page.SetAuthFactor(type, destination);
    // The hint is read after Reset, so Reset must keep the factor and its hint.
    page.Reset();
    auto* password = page.findChild<SafePasswordEdit*>(QStringLiteral("Edit"));
    // The password edit shows for type 3 only.
    QCOMPARE(password->isHidden(), type != 3);
    const QString shownHint = page.findChild<zvLabel*>(QStringLiteral("VerifyCodeWillSendTo"))->text();
    QCOMPARE(shownHint, hint);

    // The submitted text goes with the factor type, trimmed.
    LineEdit* field = type == 3 ? password : nullptr;
    // Code and password fields share the name "Edit"; the code field is the one that is not a
    // SafePasswordEdit (the loop keeps the last such match).
    if (!field) {
        for (LineEdit* edit : page.findChildren<LineEdit*>(QStringLiteral("Edit"))) {
            if (!qobject_cast<SafePasswordEdit*>(edit))
                field = edit;
        }
    }
    QVERIFY(field && !field->isHidden());
    // Spaces on both sides, so the argument check below proves the page trims before submitting.
    field->setText(QStringLiteral(" 123456 "));
    page.OnOkBtnClicked();
    const QString op = QStringLiteral("CheckTwoFactorVerifyCode2");
    // QTRY_COMPARE polls, so the SDK call may land after OnOkBtnClicked returns.
    QTRY_COMPARE(m_env.Sdk().CallCount(op), 1);
    const QVariantList args = m_env.Sdk().LastArgs(op);
    // Argument 0 is the factor type as the SDK enum; argument 1 is the trimmed code.
    QCOMPARE(int(args.at(0).value<vorn::grand_account::FactorType>()), type);
    QCOMPARE(args.at(1).value<std::string>(), std::string("123456"));
}

// Check failures and send failures have different texts; a positive code the page does not know is
// appended in parentheses, zero or negative codes show the text alone, and a known send code gets
// its own message with no number.
void tst_LoginTwoFactorWidget::failureToastTexts_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("check unknown code") << true << 12345 << "Incorrect verification code(12345)";
    QTest::newRow("check zero") << true << 0 << "Incorrect verification code";
    QTest::newRow("check negative") << true << -3 << "Incorrect verification code";
    QTest::newRow("send unknown code") << false << 777 << "Failed to get verification code(777)";
    QTest::newRow("send known code") << false << 131175 << "Please enter a valid mobile number";
}

void tst_LoginTwoFactorWidget::failureToastTexts()
{
    QFETCH(bool, check);
    QFETCH(int, code);
    QFETCH(QString, text);
    LoginTwoFactorWidget page;
    // The page is never shown; it reacts only through its connection to the engine singleton.
    if (check)
        emit PageTestEnv::Engine()->SignalCheckTwoFactorVerifyCodeFailed(code);
    else
        emit PageTestEnv::Engine()->SignalSendTwoFactorVerifyCodeFailed(code);
    QCOMPARE(PageTestEnv::ToastTexts(), QStringList{text});
    // All rows expect the same tip type on the toast.
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().first().nTipType, 2);
}

void tst_LoginTwoFactorWidget::enterWithEmptyFieldDoesNothing()
{
    LoginTwoFactorWidget page;
    page.SetAuthFactor(0, QStringLiteral("138****0000"));
    page.show();
    // Enter goes to the page itself, with every field empty.
    QTest::keyClick(&page, Qt::Key_Return);
    // The short wait lets queued work run before asserting that nothing was sent and no progress
    // pop appeared.
    QTest::qWait(20);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("CheckTwoFactorVerifyCode2")), 0);
    QVERIFY(!ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("LoginProgress")));
}

void tst_LoginTwoFactorWidget::resetEmptiesFieldsKeepsButton()
{
    LoginTwoFactorWidget page;
    auto* ok = page.findChild<zvPushButton*>(QStringLiteral("Dark"));
    // The OK button starts disabled and stays so after Reset while the fields are empty.
    QVERIFY(!ok->isEnabled());
    page.Reset();
    QVERIFY(!ok->isEnabled());
    for (LineEdit* edit : page.findChildren<LineEdit*>(QStringLiteral("Edit")))
        edit->setText(QStringLiteral("1"));
    // Text in the fields is enough to enable OK.
    QVERIFY(ok->isEnabled());
    // A second Reset clears every field and leaves the verify-code button idle and clickable.
    page.Reset();
    for (LineEdit* edit : page.findChildren<LineEdit*>(QStringLiteral("Edit")))
        QVERIFY(edit->text().isEmpty());
    auto* button = page.findChild<LoginVerifyCodeBtn*>(QStringLiteral("VerifyCodeBtn"));
    QVERIFY(button->isEnabled());
    QVERIFY(!button->IsCounting());
}

// Both pages listen to the same engine, yet a code sent for one must start the countdown on that
// page only.
void tst_LoginTwoFactorWidget::onlyTheAskingPageCountsDown()
{
    AccountLoginHelper* engine = PageTestEnv::Engine();
    LoginTwoFactorWidget twoFactor;
    BindAccountWidget binding;
    auto* twoFactorBtn = twoFactor.findChild<LoginVerifyCodeBtn*>(QStringLiteral("VerifyCodeBtn"));
    auto* bindingBtn = binding.findChild<LoginVerifyCodeBtn*>();
    QVERIFY(twoFactorBtn && bindingBtn);

    // The binding page asks; the robot check passes and the SDK sends the code.
    binding.findChild<CompleterComboBox*>(QStringLiteral("AccountEdit"))->setText(QStringLiteral("13800000000"));
    // Clicking opens the robot check; the test then calls the engine itself as the passed check
    // would.
    bindingBtn->click();
    QVERIFY(ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("Robot_Check")));
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::SendMobileVerifyCode), QVariant::fromValue<int32_t>(1));
    engine->SendMobileVerifyCode(QString(), QStringLiteral("13800000000"), QStringLiteral("token"), 2);
    QTRY_VERIFY(bindingBtn->IsCounting());
    QVERIFY(!bindingBtn->isEnabled());
    QVERIFY(!twoFactorBtn->IsCounting());
    QVERIFY(twoFactorBtn->isEnabled());
    // The idle two-factor button keeps its default label.
    QCOMPARE(twoFactorBtn->text(), QStringLiteral("Get SMS code"));
    QTRY_VERIFY(!ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("Robot_Check")));

    // The second-factor page asks next and its code is refused: it stays ready, the binding page counts on.
    twoFactorBtn->click();
    const QString sendTwoFactor = QString(vorn::op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify);
    m_env.Sdk().SetAnswer(sendTwoFactor, 901400, std::string(), QVariant::fromValue<int32_t>(2));
    // The spy counts failure signals from the engine so the test can wait for exactly one.
    QSignalSpy failed(engine, &AccountLoginHelper::SignalSendVerifyCodeFailed);
    engine->SendTwoFactorVerifyCodeByHumanMachineVerify(0, QStringLiteral("token"));
    QTRY_COMPARE(failed.count(), 1);
    // After the refused send, the two-factor button is idle again while the binding button goes on
    // counting.
    QVERIFY(!twoFactorBtn->IsCounting());
    QVERIFY(twoFactorBtn->isEnabled());
    QVERIFY(bindingBtn->IsCounting());
    QVERIFY(!bindingBtn->isEnabled());
    testsupport::AccountTestEnv::WaitIdle();
}

// Shadow 10 wide and radius 6 on a 300 by 400 page: the white panel spans 10 to 290 across and 10
// to 390 down.
void tst_LoginTwoFactorWidget::paintsShadowFrame()
{
    LoginTwoFactorWidget page;
    page.SetShadowWidth(10);
    page.SetRoundRadius(6);
    page.resize(300, 400);
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Without DrawWindowBackground nothing fills the image first, so every alpha comes from the
    // page's own painting.
    page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The corner is shadow (faint), the middle is the white panel.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // x = 9 lies inside the 10-pixel shadow band.
    QVERIFY(qAlpha(image.pixel(9, 200)) > 0);
    // y = 385 is five pixels above the panel's bottom edge, inside the opaque panel.
    QCOMPARE(image.pixelColor(150, 395 - 10).alpha(), 255);
}

// Each row gives the mobile and e-mail hints of one language, both with the no-break space.
void tst_LoginTwoFactorWidget::hintIsOneSentenceInEveryLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("email");
    QTest::newRow("en") << "en" << "The code will be sent to mobile number +86\u00a0135****0000"
                        << "The code will be sent to email address d***@corvane.local";
    QTest::newRow("zh_CN") << "zh_CN" << "验证码将发送至手机号 +86\u00a0135****0000" << "验证码将发送至邮箱 d***@corvane.local";
    QTest::newRow("fr") << "fr" << "Le code sera envoyé au numéro de mobile +86\u00a0135****0000"
                        << "Le code sera envoyé à l’adresse e-mail d***@corvane.local";
    QTest::newRow("pt") << "pt" << "O código será enviado para o telemóvel +86\u00a0135****0000"
                        << "O código será enviado para o e-mail d***@corvane.local";
    QTest::newRow("it") << "it" << "Il codice verrà inviato al cellulare +86\u00a0135****0000"
                        << "Il codice verrà inviato all’indirizzo e-mail d***@corvane.local";
}

// The destination sits in a whole sentence of each language (no word glued to the number), and a shown
// hint follows a language switch.
void tst_LoginTwoFactorWidget::hintIsOneSentenceInEveryLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, mobile);
    QFETCH(QString, email);
    LoginTwoFactorWidget page;
    auto* hint = page.findChild<zvLabel*>(QStringLiteral("VerifyCodeWillSendTo"));
    page.SetAuthFactor(0, QStringLiteral("+86 135****0000"));
    // English passes even when SetCurLang answers false for it.
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang) || lang == QLatin1String("en"));
    // QTRY_COMPARE waits, so the hint may follow the language switch later.
    QTRY_COMPARE(hint->text(), mobile);
    page.SetAuthFactor(1, QStringLiteral("d***@corvane.local"));
    QCOMPARE(hint->text(), email);
    // English is set back so later rows and tests start from it.
    zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en"));
}

QTEST_MAIN(tst_LoginTwoFactorWidget)
#include "tst_logintwofactorwidget.moc"
