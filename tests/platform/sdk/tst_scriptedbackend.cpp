/*
 * Tests a backend that answers named operations according to a script. An unscripted operation
 * succeeds at once with kSuccessCode and no payload. A fixed answer, payload or responder can be
 * set per operation, and a responder takes precedence over a fixed answer. Later mode holds
 * completions until they are released by operation or all at once, optionally with one override
 * answer. Never mode keeps them until Reset destroys them uncalled. Every Invoke and InvokeNow is
 * recorded with its arguments, completions may call back into the backend, and concurrent callers
 * are all counted and served; init gives each test function a fresh backend.
 */
#include "vorn/ScriptedBackend.h"
#include "vorn/Operations.h"

#include "StdStringText.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using vorn::kSuccessCode;
using vorn::ScriptedBackend;
using vorn::SdkAnswer;
using Mode = ScriptedBackend::AnswerMode;

namespace {

// Holds the three arguments one completion call received.
struct Answer
{
    int32_t code = 0;
    std::string message;
    QVariant payload;
};

} // namespace

class tst_ScriptedBackend : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unscriptedOperationSucceedsAtOnce();
    void scriptedAnswersAreGiven();
    void laterAnswersWhenReleased_data();
    void laterAnswersWhenReleased();
    void neverAnswersAndResetDropsTheCompletion();
    void callsAreRecordedWithArguments();
    void completionMayCallBackIntoTheBackend();
    void concurrentCallersAreAllServed();

private:
    // The completion appends synchronously on whatever thread runs it and holds the list by
    // pointer, so the list must outlive any held completion.
    vorn::Completion Collect(QList<Answer>* answers)
    {
        return [answers](int32_t code, std::string message, QVariant payload) {
            answers->append(Answer{code, message, payload});
        };
    }

    std::shared_ptr<ScriptedBackend> m_backend;
};

// Qt Test calls init before every test function, so scripts and recorded calls never leak between
// tests.
void tst_ScriptedBackend::init()
{
    m_backend = std::make_shared<ScriptedBackend>();
}

void tst_ScriptedBackend::unscriptedOperationSucceedsAtOnce()
{
    QList<Answer> answers;
    // The answer is checked without waiting, which shows an unscripted completion runs before
    // Invoke returns.
    m_backend->Invoke("Login", {}, Collect(&answers));
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().code, kSuccessCode);
    QVERIFY(!answers.first().payload.isValid());

    // InvokeNow returns the answer directly, with no completion.
    const SdkAnswer now = m_backend->InvokeNow("GetDispatcherHost", {});
    QCOMPARE(now.code, kSuccessCode);
    QVERIFY(!now.payload.isValid());
}

void tst_ScriptedBackend::scriptedAnswersAreGiven()
{
    m_backend->SetAnswer("Login", 901009, "wrong password");
    // A payload alone leaves the code at success, as the check on the host answer shows.
    m_backend->SetPayload("GetDispatcherHost", QStringLiteral("https://a.example"));
    m_backend->SetAnswer("GetSsoUrl", 902000, "unused");
    // The responder gets the call's argument list; with {invalid, "corp"} it returns "corp/sso".
    m_backend->SetResponder("GetSsoUrl", [](const QVariantList& args) {
        return SdkAnswer{kSuccessCode, "ok", QVariant(args.value(1).toString() + "/sso")};
    });

    QList<Answer> answers;
    m_backend->Invoke("Login", {}, Collect(&answers));
    QCOMPARE(answers.first().code, 901009);
    QCOMPARE(answers.first().message, std::string("wrong password"));

    const SdkAnswer host = m_backend->InvokeNow("GetDispatcherHost", {});
    QCOMPARE(host.code, kSuccessCode);
    QCOMPARE(host.payload.toString(), QStringLiteral("https://a.example"));

    // The responder wins over the fixed answer.
    const SdkAnswer sso = m_backend->InvokeNow("GetSsoUrl", {QVariant(), QStringLiteral("corp")});
    QCOMPARE(sso.code, kSuccessCode);
    QCOMPARE(sso.payload.toString(), QStringLiteral("corp/sso"));
}

void tst_ScriptedBackend::laterAnswersWhenReleased_data()
{
    QTest::addColumn<QString>("release");
    QTest::newRow("by operation") << "op";
    QTest::newRow("all") << "all";
    QTest::newRow("with one answer") << "override";
}

void tst_ScriptedBackend::laterAnswersWhenReleased()
{
    QFETCH(QString, release);
    // Only GetAutoLogin is held; GetLogoutFlag stays unscripted and answers at once.
    m_backend->SetMode("GetAutoLogin", Mode::Later);
    m_backend->SetResponder("GetAutoLogin", [](const QVariantList& args) {
        return SdkAnswer{kSuccessCode, "", args.value(0)};
    });

    QList<Answer> held;
    QList<Answer> other;
    // The responder echoes the first argument as payload, so payloads 1 then 2 show that held
    // calls are released in call order.
    m_backend->Invoke("GetAutoLogin", {1}, Collect(&held));
    m_backend->Invoke("GetLogoutFlag", {}, Collect(&other));
    m_backend->Invoke("GetAutoLogin", {2}, Collect(&held));
    QCOMPARE(held.size(), 0);
    QCOMPARE(other.size(), 1);
    QCOMPARE(m_backend->PendingCount("GetAutoLogin"), 2);
    QCOMPARE(m_backend->PendingCount(), 2);
    // Releasing an operation with nothing held returns 0 and calls nothing.
    QCOMPARE(m_backend->ReleasePending("GetLogoutFlag"), 0);

    int released = 0;
    if (release == "op")
        released = m_backend->ReleasePending("GetAutoLogin");
    else if (release == "all")
        released = m_backend->ReleaseAll();
    else
        released = m_backend->ReleasePending("GetAutoLogin", SdkAnswer{902018, "cancelled", QVariant()});

    QCOMPARE(released, 2);
    QCOMPARE(held.size(), 2);
    if (release == "override") {
        QCOMPARE(held.at(0).code, 902018);
        QCOMPARE(held.at(1).message, std::string("cancelled"));
    } else {
        QCOMPARE(held.at(0).payload.toInt(), 1);
        QCOMPARE(held.at(1).payload.toInt(), 2);
    }
    // Released completions leave the pending set, so a second ReleaseAll finds none and delivers
    // nothing twice.
    QCOMPARE(m_backend->PendingCount(), 0);
    QCOMPARE(m_backend->ReleaseAll(), 0);
    QCOMPARE(held.size(), 2);
}

void tst_ScriptedBackend::neverAnswersAndResetDropsTheCompletion()
{
    m_backend->SetMode("Logout", Mode::Never);
    // The completion owns this token, so the weak pointer tells whether the backend still stores
    // the completion.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool answered = false;
    m_backend->Invoke("Logout", {}, [token, &answered](int32_t, std::string, QVariant) { answered = true; });
    token.reset();

    // ReleaseAll does not touch completions held in Never mode.
    QCOMPARE(m_backend->ReleaseAll(), 0);
    QVERIFY(!answered);
    QVERIFY(!watch.expired());
    QCOMPARE(m_backend->CallCount("Logout"), 1);

    // Reset destroys the stored completion without calling it, which expires the token.
    m_backend->Reset();
    QVERIFY(watch.expired());
    QVERIFY(!answered);

    // After Reset the operation is unscripted again.
    m_backend->Invoke("Logout", {}, [&answered](int32_t, std::string, QVariant) { answered = true; });
    QVERIFY(answered);
}

void tst_ScriptedBackend::callsAreRecordedWithArguments()
{
    // A null completion is accepted and the call is still recorded.
    m_backend->Invoke("SetAutoLogin", {true}, nullptr);
    m_backend->InvokeNow("SetLanguage", {QStringLiteral("en")});
    m_backend->Invoke("SetAutoLogin", {false}, nullptr);

    const auto calls = m_backend->Calls();
    QCOMPARE(calls.size(), 3);
    // The recorded name is compared with the operation constant, so the string passed to InvokeNow
    // must equal it.
    QCOMPARE(calls.at(1).op, QString(vorn::op::grand_account::SetLanguage));
    // immediate marks InvokeNow calls and is false for Invoke.
    QVERIFY(calls.at(1).immediate);
    QVERIFY(!calls.at(0).immediate);
    QCOMPARE(m_backend->CallsOf("SetAutoLogin").size(), 2);
    QCOMPARE(m_backend->CallCount("SetAutoLogin"), 2);
    QCOMPARE(m_backend->CallCount("Login"), 0);
    // LastArgs gives the newest call's arguments, and an empty list for an operation never called.
    QCOMPARE(m_backend->LastArgs("SetAutoLogin"), QVariantList{false});
    QVERIFY(m_backend->LastArgs("Login").isEmpty());

    m_backend->ClearCalls();
    QVERIFY(m_backend->Calls().isEmpty());
}

void tst_ScriptedBackend::completionMayCallBackIntoTheBackend()
{
    // A completion that calls the backend again must not find it locked.
    int seen = -1;
    // seen becomes 1, so the call is recorded before its completion runs, and the completion can
    // script and query the backend.
    m_backend->Invoke("Login", {}, [this, &seen](int32_t, std::string, QVariant) {
        m_backend->SetAnswer("Logout", 1, "x");
        seen = m_backend->CallCount("Login");
    });
    QCOMPARE(seen, 1);

    m_backend->SetMode("Login", Mode::Later);
    // The inner Login is held again while the outer one is released, so one completion stays
    // pending after the release.
    m_backend->Invoke("Login", {}, [this, &seen](int32_t, std::string, QVariant) {
        m_backend->Invoke("Login", {}, nullptr);
        seen = m_backend->PendingCount("Login");
    });
    // Only the completion held before the release is counted; the one added during it stays
    // pending.
    QCOMPARE(m_backend->ReleasePending("Login"), 1);
    QCOMPARE(seen, 1);
}

void tst_ScriptedBackend::concurrentCallersAreAllServed()
{
    m_backend->SetMode("Held", Mode::Later);
    std::atomic<int> answered{0};
    constexpr int kThreads = 4;
    constexpr int kCallsPerThread = 250;

    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back(QThread::create([this, &answered] {
            for (int i = 0; i < kCallsPerThread; ++i) {
                // Odd i goes to Held and even i to Quick, so each operation gets half of the 4 ×
                // 250 = 1000 calls.
                const QString op = (i % 2) ? QStringLiteral("Held") : QStringLiteral("Quick");
                m_backend->Invoke(op, {i}, [&answered](int32_t, std::string, QVariant) { ++answered; });
                m_backend->InvokeNow(QStringLiteral("Now"), {i});
            }
        }));
        workers.back()->start();
    }
    for (auto& worker : workers)
        QVERIFY(worker->wait(30000));

    constexpr int kHalf = kThreads * kCallsPerThread / 2;
    // Only the 500 Quick calls have answered; the 500 Held completions are still pending.
    QCOMPARE(answered.load(), kHalf);
    QCOMPARE(m_backend->CallCount("Held"), kHalf);
    QCOMPARE(m_backend->CallCount("Now"), kThreads * kCallsPerThread);
    // Releasing the held half brings the total answered to 1000.
    QCOMPARE(m_backend->ReleaseAll(), kHalf);
    QCOMPARE(answered.load(), 2 * kHalf);
}

QTEST_GUILESS_MAIN(tst_ScriptedBackend)
#include "tst_scriptedbackend.moc"
