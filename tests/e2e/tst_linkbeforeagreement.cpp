// A link that opens a freshly installed client, before its user has agreed to the privacy policy: it waits,
// the way the client's start wires it (the host's link gate, then the plugin), and goes on once the person
// presses Agree on the agreement dialog; a person who declines ends the client and the link is dropped, with
// a log line and its nonce spent.
#include "ClientFixture.h"
#include "SchemeLinkGate.h"

#include "windows/AgreePrivacyPolicyDialog.h"

#include "zv_router/AccountInterface.h"

#include <QPointer>
#include <QUrlQuery>

#include <QProcess>

namespace {

const int kWait = 15000;
// Set in the process of its own that each row runs in: a client starts once per process.
const char kRowVariable[] = "CORVANE_EARLYLINK_ROW";

// The agreement dialog's button with this object name ("Dark" agrees, "Light" declines) once it shows.
QPushButton* AgreementButton(const char* name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->inherits("AgreePrivacyPolicyDialog") && widget->isVisible())
            return widget->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    return nullptr;
}

} // namespace

class tst_LinkBeforeAgreement : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { AgreePrivacyPolicyDialog::SetQuitHook(nullptr); }

    void linkWaitsForTheAgreement_data()
    {
        QTest::addColumn<bool>("nonce");
        QTest::addColumn<bool>("agree");
        QTest::newRow("sign-in link, agreed") << true << true;
        QTest::newRow("join link, agreed") << false << true;
        QTest::newRow("sign-in link, declined") << true << false;
    }

    void linkWaitsForTheAgreement()
    {
        QFETCH(bool, nonce);
        QFETCH(bool, agree);
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        if (!qEnvironmentVariableIsSet(kRowVariable)) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kRowVariable), row);
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("linkWaitsForTheAgreement:") + row});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
            QVERIFY2(output.contains("PASS   : tst_LinkBeforeAgreement::linkWaitsForTheAgreement(" + row.toUtf8()),
                     output.constData());
            return;
        }
        int exitCode = -1;
        AgreePrivacyPolicyDialog::SetQuitHook([&exitCode](int code) { exitCode = code; });

        ClientFixture client;
        QVERIFY(client.Start(false));
        // As main() does: links wait in the host until the plugin knows about the agreement.
        SchemeLinkGate gate;
        QObject::connect(client.Account(), &zv_router::account::AccountInterface::signalAgreePrivacyPolicySettingChanged,
                         &gate, [&gate]() { gate.Open(QStringLiteral("the privacy agreement is known")); });
        const QUrl link(nonce ? client.Service()->MakeNonceLink(QStringLiteral("123456789"))
                              : QStringLiteral("corvane://account.corvane.local/joinmeeting?number=123456789"));
        QVERIFY(link.isValid());
        gate.Deliver(link, QStringLiteral("the command line"));

        QPushButton* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((button = AgreementButton(agree ? "Dark" : "Light")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(client.Logged(QStringLiteral("joinmeeting link kept until the privacy policy is agreed.")),
                                 kWait);
        QVERIFY(!client.Logged(QStringLiteral("Ignore joinmeeting because of no HasAgreePrivacyPolicy.")));
        auto& standIns = zv_router::StandIns::Instance();
        QCOMPARE(standIns.CallCount(QStringLiteral("meeting.JoinMeeting2")), 0);
        QTest::mouseClick(button, Qt::LeftButton);

        if (!agree) {
            QCOMPARE(exitCode, 0);
            QVERIFY(client.Logged(QStringLiteral("joinmeeting link dropped: the privacy policy was not agreed.")));
            // Its nonce is spent: the same link, had it been copied, signs nobody in later.
            QTRY_VERIFY_WITH_TIMEOUT(client.Logged(QStringLiteral("The nonce of an unused joinmeeting link is spent.")),
                                     kWait);
            QCOMPARE(client.Account()->GetLoginState(), 0);
            QCOMPARE(standIns.CallCount(QStringLiteral("meeting.showPreMeetingDialog")), 0);
            return;
        }
        if (nonce) {
            QTRY_COMPARE_WITH_TIMEOUT(client.Account()->GetLoginState(), 2, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(standIns.CallCount(QStringLiteral("meeting.JoinMeeting2")), 1, kWait);
            QCOMPARE(standIns.LastArgs(QStringLiteral("meeting.JoinMeeting2")).value(0).toString(),
                     QStringLiteral("123456789"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(standIns.CallCount(QStringLiteral("meeting.refreshPreMeetingDialog")), 1, kWait);
            QCOMPARE(standIns.LastArgs(QStringLiteral("meeting.refreshPreMeetingDialog")).value(0).toUrl(), link);
            QCOMPARE(client.Account()->GetLoginState(), 0);
        }
        QVERIFY(client.Logged(QStringLiteral("The privacy policy is agreed: the kept joinmeeting link goes on.")));
        QTRY_VERIFY_WITH_TIMEOUT(ClientFixture::NothingBlocks(), kWait);
    }
};

QTEST_MAIN(tst_LinkBeforeAgreement)
#include "tst_linkbeforeagreement.moc"
