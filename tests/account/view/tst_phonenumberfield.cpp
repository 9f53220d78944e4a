// The mobile number with its calling code, as the phone sign-in page and the binding page take it: the
// number rules, pasted numbers, and the same field on both pages.
#include "PageTestEnv.h"

#include "view/BindAccountWidget.h"
#include "view/CloudAccountLoginPage.h"
#include "view/PhoneNumberField.h"

#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

// Checks the static helpers of PhoneNumberField on tables of inputs, then the field as the phone
// sign-in page and the binding page embed it.
class tst_PhoneNumberField : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void userNameForms_data();
    void userNameForms();
    void numberCheck_data();
    void numberCheck();
    void pastedNumberForms_data();
    void pastedNumberForms();
    void sameFieldOnBothPages_data();
    void sameFieldOnBothPages();
    void selectionByNumber();
    void countryNamesFollowTheLanguage();

private:
    PageTestEnv m_env;
};

void tst_PhoneNumberField::userNameForms_data()
{
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("shown");
    // For +86 the user name is the bare number, and ShownHistoryName puts "+86 " back in front.
    QTest::newRow("mainland") << "+86"
                              << "13800000000"
                              << "13800000000"
                              << "+86 13800000000";
    // Other codes drop the plus and keep a blank before the number: "+44" with "7700900123" gives
    // "44 7700900123". A bare "1" is handled the same as "+1".
    QTest::newRow("uk") << "+44"
                        << "7700900123"
                        << "44 7700900123"
                        << "+44 7700900123";
    QTest::newRow("bare code") << "1"
                               << "5551234567"
                               << "1 5551234567"
                               << "+1 5551234567";
    // A masked number passes through both helpers unchanged, whatever the code.
    QTest::newRow("masked") << "+44"
                            << "138****0000"
                            << "138****0000"
                            << "138****0000";
    // With no code the number stays bare and is then shown under +86, like a mainland number.
    QTest::newRow("no code") << ""
                             << "5551234"
                             << "5551234"
                             << "+86 5551234";
}

void tst_PhoneNumberField::userNameForms()
{
    QFETCH(QString, callingCode);
    QFETCH(QString, number);
    QFETCH(QString, userName);
    QFETCH(QString, shown);
    QCOMPARE(PhoneNumberField::BuildUserName(callingCode, number), userName);
    QCOMPARE(PhoneNumberField::ShownHistoryName(userName), shown);
    // Saved by another caller with the plus already: shown the same, not with a second plus.
    if (userName.contains(QLatin1Char(' ')))
        QCOMPARE(PhoneNumberField::ShownHistoryName(QLatin1Char('+') + userName), shown);
}

void tst_PhoneNumberField::numberCheck_data()
{
    QTest::addColumn<QString>("callingCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // The same 11 digits fail under 86 because they start with 12, and pass under 1. Under 86, one
    // digit fewer or more also fails.
    QTest::newRow("86 prefix 12") << "86"
                                  << "12345678901" << false;
    QTest::newRow("1 same digits") << "1"
                                   << "12345678901" << true;
    QTest::newRow("86 mainland") << "+86"
                                 << "13800000000" << true;
    QTest::newRow("86 too short") << "86"
                                  << "1380000000" << false;
    QTest::newRow("86 too long") << "86"
                                 << "138000000001" << false;
    // 852 accepts a two-digit number. Letters or asterisks fail under any code.
    QTest::newRow("852 any digits") << "852"
                                    << "12" << true;
    QTest::newRow("letters") << "44"
                             << "77009a" << false;
    QTest::newRow("masked") << "44"
                            << "770****123" << false;
}

void tst_PhoneNumberField::numberCheck()
{
    QFETCH(QString, callingCode);
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(PhoneNumberField::IsValidPhoneNumber(callingCode, number), valid);
}

void tst_PhoneNumberField::pastedNumberForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("number");
    // Blanks, dashes and brackets are stripped. A plus followed by a known code splits off as the
    // code even without a blank, so "+447700900123" gives "44" and "7700900123".
    QTest::newRow("uk with blanks") << "+44 7700 900123" << true << "44"
                                    << "7700900123";
    // Without a leading plus nothing is read as a code, and the code comes back empty.
    QTest::newRow("dashes") << "138-0000-0000" << true << ""
                            << "13800000000";
    QTest::newRow("no blank after code") << "+447700900123" << true << "44"
                                         << "7700900123";
    QTest::newRow("brackets") << "+1 (555) 123-4567" << true << "1"
                              << "5551234567";
    QTest::newRow("letters") << "138-abcd-0000" << false << ""
                             << "";
    // +999 is not among the known codes, so the whole paste is refused.
    QTest::newRow("unknown code") << "+999 123" << false << ""
                                  << "";
    QTest::newRow("code only") << "+44" << false << ""
                               << "";
    QTest::newRow("blank") << "   " << false << ""
                           << "";
    // Two hundred digits are refused outright.
    QTest::newRow("over long") << QString(200, QLatin1Char('1')) << false << ""
                               << "";
}

void tst_PhoneNumberField::pastedNumberForms()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, code);
    QFETCH(QString, number);
    // The known codes are passed in, so the parse does not depend on any field's table.
    const QStringList known{QStringLiteral("86"), QStringLiteral("44"), QStringLiteral("1"), QStringLiteral("852")};
    QString gotCode;
    QString gotNumber;
    QCOMPARE(PhoneNumberField::ParsePastedNumber(text, known, &gotCode, &gotNumber), ok);
    if (ok) {
        QCOMPARE(gotCode, code);
        QCOMPARE(gotNumber, number);
    }
}

void tst_PhoneNumberField::sameFieldOnBothPages_data()
{
    QTest::addColumn<bool>("binding");
    QTest::addColumn<QString>("dropDown");
    QTest::newRow("phone page") << false << "NumComboBoxDropDownFrame";
    QTest::newRow("binding page") << true << "BindAccountEditorComboBoxDropDown";
}

// Both pages put the same box before the number, with the same tool tip, rules and paste handling.
void tst_PhoneNumberField::sameFieldOnBothPages()
{
    QFETCH(bool, binding);
    QFETCH(QString, dropDown);
    // One row per page. Both get the same checks, and only the drop-down's object name differs.
    QScopedPointer<QWidget> page(binding ? static_cast<QWidget*>(new BindAccountWidget)
                                         : static_cast<QWidget*>(new CloudAccountLoginPage));
    page->resize(360, 480);
    page->show();
    auto* field = page->findChild<PhoneNumberField*>();
    QVERIFY(field);
    DropDownEditBase* number = field->NumberEdit();
    QCOMPARE(number->objectName(), QStringLiteral("AccountEdit"));
    QCOMPARE(number->Editor()->maxLength(), PhoneNumberField::kMaxInput);
    EditorComboBox* box = field->CallingCodeBox();
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("NumComboBox"));
    QCOMPARE(zvTranslateMgr::Tr(box->toolTip()), QStringLiteral("Country or region code"));
    QCOMPARE(box->parentWidget()->findChild<QLabel*>(QStringLiteral("SeparateLine"))->parentWidget(),
             box->parentWidget());
    // A fresh field starts on 86.
    QCOMPARE(field->CallingNumber(), QStringLiteral("86"));

    QCOMPARE(box->DropDown()->objectName(), dropDown);

    // Pasting "+44 7700 900123" leaves only the digits in the number edit and moves the code box
    // to 44. QTRY because the box follows after the paste.
    QApplication::clipboard()->setText(QStringLiteral("+44 7700 900123"));
    number->Editor()->setFocus();
    number->Editor()->paste();
    QCOMPARE(number->text(), QStringLiteral("7700900123"));
    QTRY_COMPARE(field->CallingNumber(), QStringLiteral("44"));
    QVERIFY(field->IsNumberValid());
}

void tst_PhoneNumberField::selectionByNumber()
{
    CloudAccountLoginPage page;
    auto* field = page.findChild<PhoneNumberField*>();
    QVERIFY(field);
    // Codes are chosen by number without the plus.
    field->SelectCallingCodeByNumber(QStringLiteral("852"));
    QCOMPARE(field->CallingNumber(), QStringLiteral("852"));
    // An unknown number chooses the table's first entry.
    field->SelectCallingCodeByNumber(QStringLiteral("99999"));
    QCOMPARE(field->CallingNumber(), QStringLiteral("86"));
    // An index outside the table changes nothing.
    field->SelectCallingCode(10000);
    field->SelectCallingCode(-1);
    QCOMPARE(field->CallingNumber(), QStringLiteral("86"));
}

void tst_PhoneNumberField::countryNamesFollowTheLanguage()
{
    BindAccountWidget page;
    auto* field = page.findChild<PhoneNumberField*>();
    field->SelectCallingCodeByNumber(QStringLiteral("44"));
    EditorComboBox* box = field->CallingCodeBox();
    // Items are looked up by the id "+44", which stays fixed while the country name is
    // retranslated.
    const QString english = box->ItemAt(box->IndexOfId(QStringLiteral("+44"))).text;
    zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("fr"));
    const QString french = box->ItemAt(box->IndexOfId(QStringLiteral("+44"))).text;
    // Switched back before the check, so a failing QVERIFY2 does not leave French in place.
    zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en"));
    QVERIFY2(english != french, qPrintable(english));
    // The chosen code stays.
    QCOMPARE(field->CallingNumber(), QStringLiteral("44"));
}

QTEST_MAIN(tst_PhoneNumberField)
#include "tst_phonenumberfield.moc"
