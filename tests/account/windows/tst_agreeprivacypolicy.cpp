/*
 * Tests the privacy-policy agreement flow against a scripted SDK backend: a helper singleton reads
 * and writes the agreement flag, asks the SDK whether an alert is needed, and raises or withholds
 * a modal dialog, while the login engine's state decides whether that dialog may appear. Before
 * each test, init resets the window fixture and scripts the get and set operations around one
 * shared atomic flag, so a write is seen by the next read. Tests drive the helper directly or
 * through the dialog's buttons and keys. They then wait with QTRY for answers produced on workers
 * and check call counts, signals, log lines, opened URLs and exit codes. The answer modes Later
 * and Never hold replies back, so the order of reads, writes and login can be forced.
 */
#include "SignedIn.h"
#include "WindowFixture.h"
#include "vorn/Operations.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"
#include "windows/AgreePrivacyPolicyDialog.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalMaskWidget.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/toast/ToastTip.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/TopWindowProvider.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/configure_service.h"
#include "zv_router/StandIns.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <QWidget>

#include <atomic>
#include <memory>

namespace {

// Expected first-agreement markup, compared character for character with PolicyText, including the
// blanks in "< a href =" and inside the attributes; policyText also checks that the browser still
// finds both anchors in it.
const char* const kUnchangedEn =
    "<p>Before you use the service, please read and agree to the"
    " < a href =\"UserAgreement\" style=\" color: #1F5FD6; text-decoration: none;\"> User Agreement</a> and"
    " <a href =\"PrivacyPolicy\" style=\" color: #1F5FD6; text-decoration: none; \">Privacy Policy</a>"
    ". They explain how your personal information is collected, used and protected.</p>";

// Wording for a changed policy, used when the dialog is built with changed set to true; the blank
// before the second closing tag shows up as "Privacy Policy ." in the expected plain text.
const char* const kChangedEn =
    "<p>We have updated the"
    " < a href =\"UserAgreement\" style=\" color: #1F5FD6; text-decoration: none;\"> User Agreement</a> and"
    " <a href =\"PrivacyPolicy\" style=\" color: #1F5FD6; text-decoration: none; \">Privacy Policy </a>"
    ". Please read them carefully and agree to keep using the service.</p>";

// Shortcuts to the singletons; each call returns the same instance, so state set early in a test
// is still there when it is checked later.
AgreePrivacyPolicyHelper* Helper()
{
    return AgreePrivacyPolicyHelper::GetInstance();
}

AccountLoginHelper* Engine()
{
    return AccountLoginHelper::GetInstance();
}

// Emits the observer's policy-changed signal with a default-constructed text, as the SDK does on
// an update; the tests then check how the helper reacts, by re-reading the flag, aborting a
// running login or asking again.
void ChangePolicy()
{
    emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnPrivacyPolicyChanged(
        vorn::grand_account::PrivacyPolicyText());
}

// Walks every block and every fragment in it, collecting each non-empty anchorHref once, in the
// order first seen; a link split over several fragments still counts once. For the first-agreement
// text this yields UserAgreement, then PrivacyPolicy.
QStringList AnchorsOf(const QTextDocument* document)
{
    QStringList anchors;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && !anchors.contains(href))
                anchors << href;
        }
    }
    return anchors;
}

} // namespace

class tst_AgreePrivacyPolicy : public QObject
{
    Q_OBJECT

private slots:
    // One fixture serves the whole run; init resets it before each test instead of rebuilding it.
    void initTestCase() { m_env.reset(new testsupport::WindowFixture); }
    void cleanupTestCase() { m_env.reset(); }
    void init();

    void startupHoldsHistoryLoading();
    void switchesKeepDialogAway_data();
    void switchesKeepDialogAway();
    void needShowAgreeDialog_data();
    void needShowAgreeDialog();
    void answerRaisesDialog_data();
    void answerRaisesDialog();
    void setAnswerRereads();
    void policyChangeAbortsLogin();
    void noDialogWhileLoggedIn();
    void policyText_data();
    void policyText();
    void languageChangeRebuildsText();
    void links_data();
    void links();
    void agree_data();
    void agree();
    void agreementCountsAtOnce_data();
    void agreementCountsAtOnce();
    void overlappingReadsKeepNewest_data();
    void overlappingReadsKeepNewest();
    void disagreeExitsZero();

private:
    // The SDK remembers what it is told, like the real store.
    void ScriptStore(bool agreed);
    void Login();

    // Created in initTestCase and destroyed in cleanupTestCase.
    QScopedPointer<testsupport::WindowFixture> m_env;
    // Shared with the responder lambdas and atomic because the comments below say the SDK calls
    // run on workers; ScriptStore replaces it on each call.
    std::shared_ptr<std::atomic_bool> m_agreed;
};

// Reset comes first so the responders installed by ScriptStore land on the fresh backend; every
// test starts with the store saying not agreed.
void tst_AgreePrivacyPolicy::init()
{
    m_env->Reset();
    ScriptStore(false);
}

void tst_AgreePrivacyPolicy::ScriptStore(bool agreed)
{
    // The lambdas capture their own copy of the shared pointer, so they keep the flag alive even
    // after m_agreed is replaced.
    m_agreed = std::make_shared<std::atomic_bool>(agreed);
    auto store = m_agreed;
    m_env->Backend().SetResponder(QString(vorn::op::grand_account::SetAgreePrivacyPolicy), [store](const QVariantList& args) {
        // args.value(0) yields an empty QVariant when no argument is passed, which toBool turns
        // into false.
        store->store(args.value(0).toBool());
        return vorn::SdkAnswer();
    });
    m_env->Backend().SetResponder(QString(vorn::op::grand_account::GetAgreePrivacyPolicy), [store](const QVariantList&) {
        vorn::SdkAnswer answer;
        // Reports whatever the flag holds now, so a read issued after a write returns the written
        // value.
        answer.payload = bool(store->load());
        return answer;
    });
}

void tst_AgreePrivacyPolicy::Login()
{
    // With mode Never the login request is never answered, so the engine stays in the logging-in
    // state with its progress popup showing, which later tests rely on.
    m_env->Backend().SetMode(QString(vorn::op::grand_account::Login), vorn::ScriptedBackend::AnswerMode::Never);
    QVERIFY(Engine()->Login(QStringLiteral("+86 13800000000"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword,
                            QString(), QString(), false));
    QVERIFY(Engine()->IsLogon());
}

// InitModule raises the history-loading flag by one at once and lowers it again only when the
// first read answers; a later read leaves the flag as it is.
void tst_AgreePrivacyPolicy::startupHoldsHistoryLoading()
{
    m_env->Backend().SetMode(QString(vorn::op::grand_account::GetAgreePrivacyPolicy), vorn::ScriptedBackend::AnswerMode::Later);
    QSignalSpy changed(Helper(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged);
    const int before = Engine()->GetLoadAccountHistoryDataFlag();
    // The held read will report agreement, so no dialog interferes with the checks.
    m_agreed->store(true);

    Helper()->InitModule();
    QCOMPARE(Engine()->GetLoadAccountHistoryDataFlag(), before + 1);
    // Outside OEM builds startup only reads; it never writes.
    QCOMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::SetAgreePrivacyPolicy)), 0);

    // The read is issued asynchronously, so the test waits until it is queued before releasing it.
    QTRY_COMPARE(m_env->Backend().PendingCount(QString(vorn::op::grand_account::GetAgreePrivacyPolicy)), 1);
    m_env->Backend().ReleasePending(QString(vorn::op::grand_account::GetAgreePrivacyPolicy));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(Engine()->GetLoadAccountHistoryDataFlag(), before);
    QVERIFY(Helper()->HasAgreePrivacyPolicy());

    // Only the first answer releases the history loading.
    Helper()->GetAgreePrivacyPolicy();
    QTRY_COMPARE(m_env->Backend().PendingCount(QString(vorn::op::grand_account::GetAgreePrivacyPolicy)), 1);
    m_env->Backend().ReleasePending(QString(vorn::op::grand_account::GetAgreePrivacyPolicy));
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(Engine()->GetLoadAccountHistoryDataFlag(), before);
}

// Each row turns on one build switch; only the OEM switch writes agreement on the user's behalf,
// so only that row ends agreed.
void tst_AgreePrivacyPolicy::switchesKeepDialogAway_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("expectAgreed");

    QTest::newRow("oem agrees for the user") << "general.enable_oem" << true << true;
    QTest::newRow("embedded SDK") << "general.enable_sdk_imbed" << true << false;
    QTest::newRow("agreement policy off") << "general.enable_agreement_policy" << false << false;
}

void tst_AgreePrivacyPolicy::switchesKeepDialogAway()
{
    QFETCH(QString, key);
    QFETCH(bool, value);
    QFETCH(bool, expectAgreed);
    // Decides how many writes are expected: one after InitModule and a second after the policy
    // change, or none at all.
    const bool oem = key == QLatin1String("general.enable_oem");
    PublicEnv::Instance()->SetValue(key, value);
    QSignalSpy changed(Helper(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged);

    Helper()->InitModule();
    QTRY_VERIFY(changed.count() >= 1);
    // The write runs on its own worker, beside the first read.
    QTRY_COMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::SetAgreePrivacyPolicy)), oem ? 1 : 0);
    if (oem)
        QCOMPARE(m_env->Backend().LastArgs(QString(vorn::op::grand_account::SetAgreePrivacyPolicy)), QVariantList{true});
    QTRY_COMPARE(Helper()->HasAgreePrivacyPolicy(), expectAgreed);

    // A changed policy: OEM builds agree again on their own; nobody sees a dialog.
    m_agreed->store(false);
    changed.clear();
    ChangePolicy();
    QTRY_VERIFY(changed.count() >= 1);
    // The second OEM write follows the change, bringing the count from 1 to 2; the other rows
    // never write.
    QTRY_COMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::SetAgreePrivacyPolicy)), oem ? 2 : 0);
    QTRY_COMPARE(Helper()->HasAgreePrivacyPolicy(), expectAgreed);
    // Both the manager's dialog object and the modal popup must be absent.
    QVERIFY(!AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog());
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
}

// Rows cover how switches take precedence, the agreement flag, the alert answer, a failed alert
// query and a running login; the expected log line identifies which branch decided the result.
void tst_AgreePrivacyPolicy::needShowAgreeDialog_data()
{
    QTest::addColumn<QString>("disabledBy");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<int>("alertCode");
    QTest::addColumn<bool>("needAlert");
    QTest::addColumn<bool>("loggingIn");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("logLine");

    // The table treats 900200 as success; the row using 900500 expects the code to appear in the
    // log as "failed[900500 ]!" and still expects the dialog even though agreement is true.
    const int ok = 900200;
    QTest::newRow("embedded SDK") << "general.enable_sdk_imbed" << false << ok << true << false << false << QString();
    QTest::newRow("oem") << "general.enable_oem" << false << ok << true << false << false << QString();
    QTest::newRow("agreed, no alert") << QString() << true << ok << false << false << false << "need not alert";
    QTest::newRow("agreed, alert") << QString() << true << ok << true << false << true
                                   << "AgreePrivacyPolicyDialogHelper show dialog.";
    QTest::newRow("not agreed, no alert") << QString() << false << ok << false << false << true
                                          << "AgreePrivacyPolicyDialogHelper show dialog.";
    QTest::newRow("alert query failed") << QString() << true << 900500 << false << false << true
                                        << "IsPrivacyPolicyNeedAlert failed[900500 ]!";
    QTest::newRow("policy switch off") << "general.enable_agreement_policy" << false << ok << true << false << false
                                       << QString();
    QTest::newRow("login running") << QString() << true << ok << true << true << false
                                   << "AgreePrivacyPolicyDialogHelper account no logout.";
}

void tst_AgreePrivacyPolicy::needShowAgreeDialog()
{
    QFETCH(QString, disabledBy);
    QFETCH(bool, agreed);
    QFETCH(int, alertCode);
    QFETCH(bool, needAlert);
    QFETCH(bool, loggingIn);
    QFETCH(bool, expected);
    QFETCH(QString, logLine);

    // Reach the agreement state through an ordinary answer.
    Helper()->OnGetAgreePrivacyPolicyFinished(900200, std::string(), agreed);
    // Closes any popup that the answer above raised, so the final popup check reflects only
    // ShowAgreeDialogIfNeeded.
    ModalPopMgr::GetInstance()->CloseEverything();
    testsupport::WindowFixture::Settle();
    if (loggingIn)
        Login();
    // The agreement-policy switch disables the dialog when false; the embedded and OEM switches
    // disable it when true.
    if (!disabledBy.isEmpty())
        PublicEnv::Instance()->SetValue(disabledBy, disabledBy == QLatin1String("general.enable_agreement_policy")
                                                        ? QVariant(false)
                                                        : QVariant(true));
    m_env->Backend().SetAnswer(QString(vorn::op::grand_account::IsPrivacyPolicyNeedAlert), alertCode, std::string(), needAlert);
    // Clears the call log so only NeedShowAgreeDialog's query is counted.
    m_env->Backend().ClearCalls();

    QCOMPARE(Helper()->NeedShowAgreeDialog(), expected);
    // The embedded and OEM switches are decided before the alert query is made, so it is never
    // called; the "policy switch off" row still expects one query, yet the result is false.
    const bool switchFirst = disabledBy == QLatin1String("general.enable_sdk_imbed")
                             || disabledBy == QLatin1String("general.enable_oem");
    QCOMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::IsPrivacyPolicyNeedAlert)), switchFirst ? 0 : 1);
    if (!logLine.isEmpty())
        QVERIFY2(m_env->HasLogLine(QStringLiteral("AgreePrivacyPolicyHelper: ") + logLine), qPrintable(logLine));

    // The popup must appear exactly when NeedShowAgreeDialog returned true.
    Helper()->ShowAgreeDialogIfNeeded(true);
    QCOMPARE(modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")), expected);
}

// A failed read is treated like "not agreed": agreement stays false and the dialog appears.
void tst_AgreePrivacyPolicy::answerRaisesDialog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<bool>("needAlert");
    QTest::addColumn<bool>("expectDialog");

    QTest::newRow("not agreed") << 900200 << false << false << true;
    QTest::newRow("failed answer") << 900400 << false << false << true;
    QTest::newRow("agreed") << 900200 << true << false << false;
    QTest::newRow("agreed, SDK asks to alert") << 900200 << true << true << true;
}

void tst_AgreePrivacyPolicy::answerRaisesDialog()
{
    QFETCH(int, code);
    QFETCH(bool, agreed);
    QFETCH(bool, needAlert);
    QFETCH(bool, expectDialog);

    // Clears the store-backed responder so the fixed answer below is what the read returns.
    m_env->Backend().SetResponder(QString(vorn::op::grand_account::GetAgreePrivacyPolicy), {});
    m_env->Backend().SetAnswer(QString(vorn::op::grand_account::GetAgreePrivacyPolicy), code, "answer", agreed);
    m_env->Backend().SetPayload(QString(vorn::op::grand_account::IsPrivacyPolicyNeedAlert), needAlert);
    QSignalSpy changed(Helper(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged);

    Helper()->InitModule();
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(Helper()->HasAgreePrivacyPolicy(), agreed);
    QCOMPARE(modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")), expectDialog);
    if (expectDialog)
        QVERIFY(!AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog()->IsChanged());
}

void tst_AgreePrivacyPolicy::setAnswerRereads()
{
    // Even a refused write is followed by a fresh read, which brings back the SDK's value.
    m_env->Backend().SetResponder(QString(vorn::op::grand_account::SetAgreePrivacyPolicy), {});
    m_env->Backend().SetAnswer(QString(vorn::op::grand_account::SetAgreePrivacyPolicy), 900400, "refused");
    m_agreed->store(true);
    QSignalSpy changed(Helper(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged);

    // Asks for false while the store says true; the refused write leaves the store unchanged, and
    // the one read that follows reports true.
    Helper()->SetAgreePrivacyPolicy(false);
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(Helper()->HasAgreePrivacyPolicy());
    QCOMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::GetAgreePrivacyPolicy)), 1);
    QVERIFY(m_env->HasLogLine(
        QStringLiteral("AgreePrivacyPolicyHelper: SetAgreePrivacyPolicy end:nCode[900400],message[refused].")));
}

// A running login is aborted as soon as the policy changes: the engine drops to none and the
// progress popup closes, both checked without waiting; the later read then shows the dialog.
void tst_AgreePrivacyPolicy::policyChangeAbortsLogin()
{
    m_agreed->store(true);
    Helper()->InitModule();
    QTRY_VERIFY(Helper()->HasAgreePrivacyPolicy());
    Login();
    QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));

    m_agreed->store(false);
    ChangePolicy();
    QVERIFY(Engine()->IsNone());
    QVERIFY(!Helper()->HasAgreePrivacyPolicy());
    QVERIFY(m_env->HasLogLine(QStringLiteral("AgreePrivacyPolicyHelper: Privacy policy has changed.")));
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")));

    // The fresh answer asks again.
    QTRY_VERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
}

void tst_AgreePrivacyPolicy::noDialogWhileLoggedIn()
{
    m_agreed->store(true);
    Helper()->InitModule();
    QTRY_VERIFY(Helper()->HasAgreePrivacyPolicy());
    // Called directly to reach the logged-in state without sending a login request.
    Engine()->OnGrandAccountLoggedIn();
    QVERIFY(Engine()->IsLogged());

    m_agreed->store(false);
    // Even with the SDK asking for an alert and the store not agreed, a logged-in account must not
    // see the dialog.
    m_env->Backend().SetPayload(QString(vorn::op::grand_account::IsPrivacyPolicyNeedAlert), true);
    QSignalSpy changed(Helper(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged);
    ChangePolicy();
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(Engine()->IsLogged());
    QVERIFY(!Helper()->HasAgreePrivacyPolicy());
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
    QVERIFY(m_env->HasLogLine(QStringLiteral("AgreePrivacyPolicyHelper: AgreePrivacyPolicyDialogHelper account no logout.")));

    // After logout the engine asks again, with the wording for a changed policy.
    Engine()->OnGrandAccountLoggedOut();
    QVERIFY(Engine()->IsNone());
    Helper()->ShowAgreeDialogIfNeeded(true);
    QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
    // The dialog raised after logout uses the wording for a changed policy.
    QVERIFY(AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog()->IsChanged());
}

// The plain column shows how the browser renders the markup: tags are dropped, and the blank
// before the closing tag stays.
void tst_AgreePrivacyPolicy::policyText_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("plain");

    QTest::newRow("first agreement")
        << false << QString::fromUtf8(kUnchangedEn)
        << "Before you use the service, please read and agree to the User Agreement and Privacy Policy. They explain "
           "how your personal information is collected, used and protected.";
    QTest::newRow("changed policy")
        << true << QString::fromUtf8(kChangedEn)
        << "We have updated the User Agreement and Privacy Policy . Please read them carefully and agree to keep "
           "using the service.";
}

void tst_AgreePrivacyPolicy::policyText()
{
    QFETCH(bool, changed);
    QFETCH(QString, expected);
    QFETCH(QString, plain);

    // Built directly rather than through the manager, so no modal popup is involved.
    AgreePrivacyPolicyDialog dialog(changed);
    QCOMPARE(dialog.PolicyText(), expected);
    // The blanks inside the tags still give two working links.
    QCOMPARE(AnchorsOf(dialog.GetTextBrowser()->document()),
             (QStringList{QStringLiteral("UserAgreement"), QStringLiteral("PrivacyPolicy")}));
    QCOMPARE(dialog.GetTextBrowser()->toPlainText(), plain);
}

// Switching the language must rebuild the text, the title and the button labels of a dialog that
// is already open; the text is checked by prefix and suffix only.
void tst_AgreePrivacyPolicy::languageChangeRebuildsText()
{
    AccountWindowMgr::GetInstance()->ShowAgreePrivacyPolicyDialog(false);
    AgreePrivacyPolicyDialog* dialog = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->Title(), QStringLiteral("Privacy Policy"));
    QCOMPARE(dialog->GetDisagreeButton()->text(), QStringLiteral("Disagree and exit"));

    // SetCurLangCfg must report success; the text check waits because it may update later.
    QVERIFY(zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN")));
    QTRY_VERIFY(dialog->PolicyText().startsWith(QStringLiteral("<p>使用本服务前，请仔细阅读并同意 < a href =")));
    QVERIFY(dialog->PolicyText().contains(QStringLiteral("</a> 和 <a href =")));
    QVERIFY(dialog->PolicyText().endsWith(QStringLiteral("</a>。其中说明了我们如何收集、使用和保护您的个人信息。</p>")));
    QCOMPARE(dialog->Title(), QStringLiteral("隐私政策"));
    QCOMPARE(dialog->GetDisagreeButton()->text(), QStringLiteral("不同意并退出"));
    QCOMPARE(dialog->GetAgreeButton()->text(), QStringLiteral("同意"));
}

// Only the exact hrefs map to pages, and matching is case-sensitive; any other URL opens nothing.
void tst_AgreePrivacyPolicy::links_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QString>("page");

    QTest::newRow("privacy policy") << QUrl(QStringLiteral("PrivacyPolicy")) << "PrivacyPolicy";
    QTest::newRow("user agreement") << QUrl(QStringLiteral("UserAgreement")) << "UserAgreement";
    QTest::newRow("case matters") << QUrl(QStringLiteral("privacypolicy")) << QString();
    QTest::newRow("unknown") << QUrl(QStringLiteral("https://elsewhere.example/")) << QString();
}

void tst_AgreePrivacyPolicy::links()
{
    QFETCH(QUrl, link);
    QFETCH(QString, page);

    AgreePrivacyPolicyDialog dialog(false);
    const QString before = dialog.PolicyText();
    // Emits the signal directly to act as a click without relying on mouse geometry.
    emit dialog.GetTextBrowser()->anchorClicked(link);

    // Stays empty for unmatched rows, so OpenedUrls must then be empty too.
    QList<QUrl> expected;
    if (page == QLatin1String("PrivacyPolicy"))
        expected << zv_router::configure_service::PrivacyPolicy();
    else if (page == QLatin1String("UserAgreement"))
        expected << zv_router::configure_service::UserAgreement();
    QTRY_COMPARE(m_env->OpenedUrls(), expected);
    // The browser shows the text again rather than following the link.
    QCOMPARE(dialog.PolicyText(), before);
    // Checks the shown plain text as well as the stored markup.
    QCOMPARE(dialog.GetTextBrowser()->toPlainText().left(10), QStringLiteral("Before you"));
}

void tst_AgreePrivacyPolicy::agree_data()
{
    QTest::addColumn<int>("key"); // 0: mouse click on the agree button
    QTest::newRow("click") << 0;
    // Return and Enter must both accept, just like the mouse click.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_AgreePrivacyPolicy::agree()
{
    QFETCH(int, key);
    Helper()->InitModule();
    // Allows up to 20000 ms for the first read to answer and raise the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")), 20000);
    AgreePrivacyPolicyDialog* dialog = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog();
    QVERIFY(dialog);
    // The close button is hidden and Escape is ignored, so the dialog cannot be dismissed without
    // a choice.
    QVERIFY(!dialog->TitleBar()->CloseButton()->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));

    QSignalSpy changed(Helper(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged);
    if (key == 0)
        QTest::mouseClick(dialog->GetAgreeButton(), Qt::LeftButton);
    else
        QTest::keyClick(dialog, Qt::Key(key));

    // The popup closes, and SetPrivacyPolicyClosed is called once, before returning from the click
    // or key press.
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
    QCOMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::SetPrivacyPolicyClosed)), 1);
    QTRY_COMPARE(changed.count(), 1);
    // The agreement counts at once; the store write follows on a worker.
    QTRY_COMPARE(m_env->Backend().LastArgs(QString(vorn::op::grand_account::SetAgreePrivacyPolicy)), QVariantList{true});
    QVERIFY(Helper()->HasAgreePrivacyPolicy());
    // Agreeing must not exit the application.
    QVERIFY(m_env->ExitCodes().isEmpty());
    // Lets deferred work finish, after which the manager no longer holds a dialog.
    testsupport::WindowFixture::Settle();
    QVERIFY(!AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog());
}

void tst_AgreePrivacyPolicy::agreementCountsAtOnce_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("write stored") << true;
    QTest::newRow("write refused") << false;
}

// A click counts as agreement at once, so login is allowed before the read-back arrives; the held
// read-back then sets the final value from the store, which stays false if the write was refused.
void tst_AgreePrivacyPolicy::agreementCountsAtOnce()
{
    QFETCH(bool, stored);
    Helper()->InitModule();
    QTRY_VERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
    AgreePrivacyPolicyDialog* dialog = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog();
    QVERIFY(dialog);
    if (!stored) {
        m_env->Backend().SetResponder(QStringLiteral("SetAgreePrivacyPolicy"), {});
        m_env->Backend().SetAnswer(QStringLiteral("SetAgreePrivacyPolicy"), 900400, "refused");
    }
    // The read-back after the write is slow.
    m_env->Backend().SetMode(QStringLiteral("GetAgreePrivacyPolicy"), vorn::ScriptedBackend::AnswerMode::Later);

    QTest::mouseClick(dialog->GetAgreeButton(), Qt::LeftButton);
    QVERIFY(Helper()->HasAgreePrivacyPolicy());
    // Login succeeds while the read-back is still held.
    Login();

    QTRY_COMPARE(m_env->Backend().PendingCount(QStringLiteral("GetAgreePrivacyPolicy")), 1);
    m_env->Backend().ReleasePending(QStringLiteral("GetAgreePrivacyPolicy"));
    // A refused write left the store false, so the released answer withdraws the agreement and
    // logs that it was not stored.
    QTRY_COMPARE(Helper()->HasAgreePrivacyPolicy(), stored);
    QCOMPARE(m_env->LogLines().join('\n').contains(QLatin1String("was not stored; the stored value is read back")),
             !stored);
}

void tst_AgreePrivacyPolicy::overlappingReadsKeepNewest_data()
{
    QTest::addColumn<bool>("choiceBetween");
    QTest::newRow("two reads") << false;
    QTest::newRow("the user agrees between them") << true;
}

// A slow read that answers after a newer one must be ignored; the helper keeps only the newest
// answer.
void tst_AgreePrivacyPolicy::overlappingReadsKeepNewest()
{
    QFETCH(bool, choiceBetween);
    const QString read = QString(vorn::op::grand_account::GetAgreePrivacyPolicy);
    m_env->Backend().SetResponder(read, {});
    m_env->Backend().SetResponder(QString(vorn::op::grand_account::SetAgreePrivacyPolicy), {});
    testsupport::AgreePrivacy();
    QSignalSpy changed(Helper(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged);

    // The first read is slow and will report the value from before.
    m_env->Backend().SetMode(read, vorn::ScriptedBackend::AnswerMode::Later);
    // The first read is held and will answer false.
    m_env->Backend().SetAnswer(read, 900200, std::string(), QVariant::fromValue(false));
    Helper()->GetAgreePrivacyPolicy();
    QTRY_COMPARE(m_env->Backend().PendingCount(read), 1);

    // The second read (on its own, or the read-back after the user's choice) answers first.
    m_env->Backend().SetMode(read, vorn::ScriptedBackend::AnswerMode::Now);
    m_env->Backend().SetAnswer(read, 900200, std::string(), QVariant::fromValue(true));
    // A write is also followed by a read, so in both rows the read count reaches 2.
    if (choiceBetween)
        Helper()->SetAgreePrivacyPolicy(true);
    else
        Helper()->GetAgreePrivacyPolicy();
    QTRY_COMPARE(m_env->Backend().CallCount(read), 2);
    QTRY_VERIFY(changed.count() >= 1);
    testsupport::WindowFixture::Settle();
    QVERIFY(Helper()->HasAgreePrivacyPolicy());

    // The older answer arrives last and changes nothing.
    QCOMPARE(m_env->Backend().ReleasePending(read), 1);
    testsupport::WindowFixture::Settle();
    QVERIFY(Helper()->HasAgreePrivacyPolicy());
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("AgreePrivacy")));
}

// Disagreeing exits with code 0, logs the choice and never writes to the store, even after
// deferred work has run.
void tst_AgreePrivacyPolicy::disagreeExitsZero()
{
    // Opens the dialog with the wording for a changed policy.
    AccountWindowMgr::GetInstance()->ShowAgreePrivacyPolicyDialog(true);
    AgreePrivacyPolicyDialog* dialog = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->GetDisagreeButton(), Qt::LeftButton);
    QCOMPARE(m_env->ExitCodes(), QList<int>{0});
    QVERIFY(m_env->HasLogLine(
        QStringLiteral("AgreePrivacyPolicyDialog: AgreePrivacyPolicyDialog disagree privacy policy.")));
    testsupport::WindowFixture::Settle();
    QCOMPARE(m_env->Backend().CallCount(QString(vorn::op::grand_account::SetAgreePrivacyPolicy)), 0);
}

// QTEST_MAIN creates the application and runs each private slot, calling init before every test
// and once per data row.
QTEST_MAIN(tst_AgreePrivacyPolicy)
#include "tst_agreeprivacypolicy.moc"
