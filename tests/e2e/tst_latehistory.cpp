// The saved accounts arrive late (a slow local service) on a later start: what the person typed on the phone
// page before they came stays as typed, and a page nobody typed on is filled as before. Each start is a
// process of its own, as the plugin loads once per process.
#include "ChildStep.h"
#include "ClientFixture.h"
#include "Widgets.h"

#include "view/CloudAccountLoginPage.h"

#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/SafePasswordEdit.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const char kDirVariable[] = "CORVANE_E2E_DIR";
// Long enough for a person to start typing before the saved accounts are there.
const int kSlowAnswerMs = 1500;


} // namespace

class TstLateHistory : public QObject
{
    Q_OBJECT

    static QString Step() { return ChildStep::Current(); }

    // A later start on the folder of the first one, with a slow service; the phone page in front.
    CloudAccountLoginPage* StartSlowly(ClientFixture& client)
    {
        client.SetAnswerDelay(kSlowAnswerMs);
        if (!client.Start(false) || !QTest::qWaitForWindowExposed(client.Window()))
            return nullptr;
        CloudAccountLoginPage* page = nullptr;
        // A page that does not come is a null answer, which the caller checks.
        (void)QTest::qWaitFor([&client, &page]() {
            page = testsupport::FirstVisible<CloudAccountLoginPage>(client.Window()->HomeWindow(),
                                                                    QStringLiteral("CloudAccountLoginPage"));
            return page != nullptr;
        });
        return page;
    }
    static bool HistoryLoaded(CloudAccountLoginPage* page)
    {
        return AccountLoginHelper::GetInstance()->GetLoadAccountHistoryDataFlag() == 0
            && page->findChild<DropDownEditBase*>(QStringLiteral("AccountEdit"))->Count() > 0;
    }

private slots:
    void typedTextOutlivesLateHistory()
    {
        if (!Step().isEmpty())
            QSKIP("runs in the parent process");
        QTemporaryDir data;
        for (const char* step : {"stepSaveAnAccount", "stepTypeBeforeTheHistory", "stepLeavePageAlone"}) {
            QProcessEnvironment env;
            env.insert(kDirVariable, data.path());
            const QByteArray failure = ChildStep::Run("TstLateHistory", QString::fromLatin1(step), env);
            QVERIFY2(failure.isEmpty(), failure.constData());
        }
    }

    // First start: agree, sign in with a demo account (saved with its remembered sign-in), sign out.
    void stepSaveAnAccount()
    {
        if (Step() != QLatin1String("stepSaveAnAccount"))
            QSKIP("a step of typedTextOutlivesLateHistory");
        ClientFixture client(qEnvironmentVariable(kDirVariable));
        QVERIFY(client.Start());
        QVERIFY(client.PasswordLogin("+86 13800000000", "Lumen-4821"));
        QTRY_VERIFY_WITH_TIMEOUT(client.Window()->Panel(), 15000);
        QTest::qWait(200); // the history written after the login settles
        client.Account()->Logout();
        QTRY_VERIFY(client.Window()->HomeWindow());
    }

    // Typed before the saved accounts arrive: the number, its calling code and the password stay, the keyboard
    // stays in the password field, and the saved account is offered in the list.
    void stepTypeBeforeTheHistory()
    {
        if (Step() != QLatin1String("stepTypeBeforeTheHistory"))
            QSKIP("a step of typedTextOutlivesLateHistory");
        ClientFixture client(qEnvironmentVariable(kDirVariable));
        CloudAccountLoginPage* page = StartSlowly(client);
        QVERIFY(page);
        auto* number = testsupport::FirstVisible<DropDownEditBase>(page, QStringLiteral("AccountEdit"));
        auto* password = testsupport::FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"));
        QVERIFY(number && password);
        QVERIFY2(!HistoryLoaded(page), "the saved accounts came before the person could type");
        QTest::mouseClick(number->Editor(), Qt::LeftButton);
        QTest::keyClicks(number->Editor(), QStringLiteral("13912345678"));
        QTest::mouseClick(password, Qt::LeftButton);
        QTest::keyClicks(password, QStringLiteral("Typed-pw1"));
        QVERIFY(!HistoryLoaded(page));

        QTRY_VERIFY_WITH_TIMEOUT(HistoryLoaded(page), 10000);
        QTest::qWait(50);
        QCOMPARE(number->text(), QStringLiteral("13912345678"));
        QCOMPARE(page->CallingNumber(), QStringLiteral("86"));
        QVERIFY(!password->IsPasswordSetted());
        QCOMPARE(password->GetPassword(), QStringLiteral("Typed-pw1"));
        QCOMPARE(page->focusWidget(), password);
        QCOMPARE(number->ItemAt(0).id, QStringLiteral("+86 13800000000"));
    }

    // Nobody typed: the saved account fills the page, its remembered sign-in shown as a mask.
    void stepLeavePageAlone()
    {
        if (Step() != QLatin1String("stepLeavePageAlone"))
            QSKIP("a step of typedTextOutlivesLateHistory");
        ClientFixture client(qEnvironmentVariable(kDirVariable));
        CloudAccountLoginPage* page = StartSlowly(client);
        QVERIFY(page);
        auto* number = testsupport::FirstVisible<DropDownEditBase>(page, QStringLiteral("AccountEdit"));
        QVERIFY(number->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(HistoryLoaded(page), 10000);
        QTRY_COMPARE(number->text(), QStringLiteral("13800000000"));
        QVERIFY(testsupport::FirstVisible<SafePasswordEdit>(page, QStringLiteral("PasswordEdit"))->IsPasswordSetted());
    }
};

QTEST_MAIN(TstLateHistory)
#include "tst_latehistory.moc"
