// The host's network page: the proxy is checked as it is typed, stored with its password sealed, and
// handed to the login engine through the router.

#include "FakeAccountInterface.h"
#include "LogCapture.h"
#include "NetworkSettingPage.h"
#include "ProxySettings.h"
#include "SchemeLinks.h"
#include "SignOnReturnDialog.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvLineEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/account.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDirIterator>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// Tests the host network page and the sign-on return window. The proxy is checked as it is typed,
// stored with its password sealed, and handed to the engine through the router. Before each test,
// init loads a fresh temporary root into PublicEnv and registers a FakeAccountInterface with the
// router; the fake records the proxy settings and scheme links passed to it.
// ProxySettings::CheckHost and CheckPort are tested from data tables, and page tests drive widgets
// found by object name. Scans of every file under the root, together with LogCapture, show that a
// password never appears in clear. UrlSink is installed as the http URL handler so that opened
// links land in a list.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Keeps the caller's list pointer, so the list must outlive the sink, as it does in
    // signOnWindowWithoutHandler.
    explicit UrlSink(QList<QUrl>* opened) : m_pOpened(opened) {}

public slots:
    // Must stay a slot, because QDesktopServices::setUrlHandler invokes it by the name "open" with
    // the URL.
    void open(const QUrl& url) { m_pOpened->append(url); }

private:
    QList<QUrl>* m_pOpened;
};

class tst_NetworkSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pDir.reset(new QTemporaryDir);
        PublicEnv::Instance()->Reset();
        SetRootPath(m_pDir->path());
        PublicEnv::Instance()->Load(m_pDir->path(), QString());
        // The fake is registered after the environment is loaded, so a page built in the test
        // finds both in place.
        m_pAccount.reset(new FakeAccountInterface);
        zv_router::account::registerInterface(m_pAccount.get());
    }

    void cleanup()
    {
        // The interface is unregistered before the fake is deleted, so the router is never left
        // pointing at a destroyed object between tests.
        zv_router::account::unregisterInterface();
        m_pAccount.reset();
        PublicEnv::Instance()->Reset();
        m_pDir.reset();
    }

    void hostCheck_data()
    {
        // CheckHost returns an empty string for an acceptable host and a message otherwise; spaces
        // around the host are accepted, while a scheme, port, underscore, leading dash or inner
        // space is refused.
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("valid");
        QTest::newRow("name") << "proxy.example.org" << true;
        QTest::newRow("single label") << "proxy" << true;
        QTest::newRow("ipv4") << "10.0.0.8" << true;
        QTest::newRow("ipv6") << "fe80::1" << true;
        QTest::newRow("spaces around") << "  proxy.example.org " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("bad ipv4") << "300.1.1.1" << false;
        QTest::newRow("with scheme") << "http://proxy" << false;
        QTest::newRow("with port") << "proxy:8080" << false;
        QTest::newRow("underscore") << "my_proxy" << false;
        QTest::newRow("leading dash") << "-proxy.org" << false;
        QTest::newRow("space inside") << "pro xy" << false;
        // Addresses in the forms the field has always taken, and near misses of them.
        QTest::newRow("short ipv4") << "127.1" << true;
        QTest::newRow("ipv4 as one number") << "2130706433" << true;
        QTest::newRow("octal ipv4") << "010.0.0.1" << true;
        QTest::newRow("hex ipv4") << "0x7f.0.0.1" << true;
        QTest::newRow("ipv6 with zone") << "fe80::1%eth0" << true;
        QTest::newRow("ipv4 inside ipv6") << "::ffff:10.0.0.8" << true;
        QTest::newRow("full ipv6") << "2001:db8:0:0:0:0:0:1" << true;
        QTest::newRow("not octal") << "08.0.0.1" << false;
        QTest::newRow("ipv4 then text") << "10.0.0.8 x" << false;
        QTest::newRow("ipv4 with zone") << "10.0.0.8%eth0" << false;
        QTest::newRow("two gaps in ipv6") << "fe80::1::2" << false;
        QTest::newRow("nine ipv6 groups") << "1:2:3:4:5:6:7:8:9" << false;
        QTest::newRow("bad ipv4 inside ipv6") << "::ffff:10.0.0.256" << false;
        // The explicit length of 10 keeps the embedded NUL and the "x" after it; without it the
        // literal would end at the NUL and look like a valid address.
        QTest::newRow("nul inside") << QString::fromLatin1("10.0.0.8\0x", 10) << false;
    }

    void hostCheck()
    {
        QFETCH(QString, host);
        QFETCH(bool, valid);
        // Only whether a message comes back is compared here; the message texts themselves are
        // checked in pastedAddressRefusedWithHint.
        QCOMPARE(ProxySettings::CheckHost(host).isEmpty(), valid);
    }

    void portCheck_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("value");
        QTest::newRow("low") << "1" << 1;
        QTest::newRow("high") << "65535" << 65535;
        // -1 marks a refused port: 0 and 65536 lie outside 1 to 65535, and a sign or trailing
        // letters are refused even though a lenient parse would read a number.
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("too high") << "65536" << -1;
        QTest::newRow("sign") << "+80" << -1;
        QTest::newRow("letters") << "80a" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void portCheck()
    {
        QFETCH(QString, port);
        QFETCH(int, value);
        // parsed starts at -1 and is compared only for accepted ports, so what CheckPort writes to
        // it on refusal is not checked.
        int parsed = -1;
        QCOMPARE(ProxySettings::CheckPort(port, &parsed).isEmpty(), value > 0);
        if (value > 0)
            QCOMPARE(parsed, value);
    }

    // Typing marks the field at once and keeps Save off until the proxy is complete.
    void pageChecksAsTyped()
    {
        NetworkSettingPage page;
        page.show();
        auto* socks = page.findChild<QRadioButton*>(QStringLiteral("ProxySocks5"));
        auto* host = page.findChild<zvLineEdit*>(QStringLiteral("ProxyHostEdit"));
        auto* port = page.findChild<zvLineEdit*>(QStringLiteral("ProxyPortEdit"));
        // The save button carries the object name "Dark"; the sign-on dialog's Next button is
        // found by the same name.
        auto* save = page.findChild<zvPushButton*>(QStringLiteral("Dark"));
        QVERIFY(socks && host && port && save);
        // With no proxy chosen the host field is disabled and Save is enabled; choosing SOCKS5
        // enables the field and turns Save off until both host and port pass.
        QVERIFY(!host->isEnabled());
        QVERIFY(save->isEnabled());

        socks->click();
        QVERIFY(host->isEnabled());
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(host, QStringLiteral("proxy_1"));
        // An invalid field carries the dynamic property "status" set to "error"; once the field is
        // valid the property is no longer a valid QVariant.
        QCOMPARE(host->property("status").toString(), QStringLiteral("error"));
        host->clear();
        QTest::keyClicks(host, QStringLiteral("proxy.example.org"));
        QVERIFY(!host->property("status").isValid());
        // 70000 is above 65535, so the port field is marked invalid and Save stays off even though
        // the host is now valid.
        QTest::keyClicks(port, QStringLiteral("70000"));
        QCOMPARE(port->property("status").toString(), QStringLiteral("error"));
        QVERIFY(!save->isEnabled());
        port->clear();
        QTest::keyClicks(port, QStringLiteral("1080"));
        QVERIFY(!port->property("status").isValid());
        QVERIFY(save->isEnabled());
    }

    // The client's catalogue is packed for every offered language and the page speaks the chosen one.
    void pageInEveryLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("noProxy");
        QTest::newRow("en") << "en" << "No proxy";
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("不使用代理");
        QTest::newRow("fr") << "fr" << "Aucun proxy";
        QTest::newRow("pt") << "pt" << "Sem proxy";
        QTest::newRow("it") << "it" << "Nessun proxy";
    }

    void pageInEveryLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, noProxy);
        // Registers the client_i18n resource so the ":/i18n/client" catalogue can be found before
        // the language is switched.
        Q_INIT_RESOURCE(client_i18n);
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/client"));
        QVERIFY(zvTranslateMgr::SetCurLangCfg(lang));
        NetworkSettingPage page;
        QCOMPARE(page.findChild<QRadioButton*>(QStringLiteral("ProxyNone"))->text(), noProxy);
        // Switches back to English so that later tests and rows see English text.
        zvTranslateMgr::SetCurLangCfg(QStringLiteral("en"));
    }

    // Saved, applied through the router, back after a restart; the password nowhere in clear.
    void savedWithSealedPassword()
    {
        // A distinctive password, so a byte search through every file can show it was not stored
        // in clear.
        const QString password = QStringLiteral("Proxy-Pass-4242");
        {
            // The page lives in its own block, so it is destroyed after saving and before the
            // fake's recorded values are read.
            NetworkSettingPage page;
            page.findChild<QRadioButton*>(QStringLiteral("ProxyHttp"))->click();
            QTest::keyClicks(page.findChild<zvLineEdit*>(QStringLiteral("ProxyHostEdit")), QStringLiteral("10.0.0.8"));
            QTest::keyClicks(page.findChild<zvLineEdit*>(QStringLiteral("ProxyPortEdit")), QStringLiteral("3128"));
            QTest::keyClicks(page.findChild<zvLineEdit*>(QStringLiteral("ProxyUserEdit")), QStringLiteral("mei"));
            QTest::keyClicks(page.findChild<zvLineEdit*>(QStringLiteral("ProxyPasswordEdit")), password);
            page.findChild<zvPushButton*>(QStringLiteral("Dark"))->click();
        }
        QCOMPARE(m_pAccount->proxyHost, QStringLiteral("10.0.0.8"));
        QCOMPARE(m_pAccount->proxyPort, 3128);
        QCOMPARE(m_pAccount->proxyType, int(ProxySettings::Http));
        QCOMPARE(m_pAccount->proxyUser, QStringLiteral("mei"));
        // The engine receives the password in clear; only the stored copy is sealed.
        QCOMPARE(m_pAccount->proxyPassword, password);

        // Walks every file under the root, hidden files and subfolders included, looking for the
        // password's UTF-8 bytes.
        QDirIterator files(m_pDir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(password.toUtf8()), qPrintable(file.fileName()));
        }

        // A later start reads it back.
        PublicEnv::Instance()->Reset();
        // Reset and Load stand for a restart, so only what was written to the root can come back.
        PublicEnv::Instance()->Load(m_pDir->path(), QString());
        const ProxySettings loaded = ProxySettings::Load(*PublicEnv::Instance());
        QCOMPARE(loaded.nType, int(ProxySettings::Http));
        QCOMPARE(loaded.strHost, QStringLiteral("10.0.0.8"));
        QCOMPARE(loaded.nPort, 3128);
        QCOMPARE(loaded.strPassword, password);
        NetworkSettingPage again;
        QCOMPARE(again.findChild<zvLineEdit*>(QStringLiteral("ProxyHostEdit"))->text(), QStringLiteral("10.0.0.8"));
        QVERIFY(again.findChild<QRadioButton*>(QStringLiteral("ProxyHttp"))->isChecked());

        // No proxy clears the engine's proxy.
        again.findChild<QRadioButton*>(QStringLiteral("ProxyNone"))->click();
        again.findChild<zvPushButton*>(QStringLiteral("Dark"))->click();
        QCOMPARE(m_pAccount->proxyHost, QString());
        QCOMPARE(m_pAccount->proxyPort, 0);
        QCOMPARE(m_pAccount->proxyType, int(ProxySettings::None));
        // Saving with no proxy also removes the stored password key, not just the host.
        QVERIFY(!PublicEnv::Instance()->Contains(QStringLiteral("network.proxy_password")));
    }

    void damagedStoredProxyMeansNone()
    {
        // A stored proxy whose host and port are both invalid makes Load fall back to no proxy
        // instead of keeping part of it.
        PublicEnv::Instance()->SetValue(QStringLiteral("network.proxy_type"), 2);
        PublicEnv::Instance()->SetValue(QStringLiteral("network.proxy_host"), QStringLiteral("bad host!"));
        PublicEnv::Instance()->SetValue(QStringLiteral("network.proxy_port"), 99999);
        QCOMPARE(ProxySettings::Load(*PublicEnv::Instance()).nType, int(ProxySettings::None));
    }

    // A proxy address pasted whole into the host field: refused with a message that says what to do, and
    // a password in it reaches neither the engine, the configuration nor the log.
    void pastedAddressRefusedWithHint_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("message");
        // The expected message keeps the catalogue prefix "client."; the page shows the text after
        // that prefix.
        QTest::newRow("user and password") << "user:Pw-7781@proxy.example.org:3128"
                                           << "client.Enter the user and password in their own fields, not in the host.";
        QTest::newRow("user only") << "mei@proxy.example.org"
                                   << "client.Enter the user and password in their own fields, not in the host.";
        QTest::newRow("scheme") << "http://proxy.example.org"
                                << "client.Enter the host without http:// or socks5:// in front.";
        QTest::newRow("port") << "proxy.example.org:3128" << "client.Enter the port in its own field.";
        QTest::newRow("no name") << "-proxy" << "client.The proxy host is not a valid name or address.";
    }

    void pastedAddressRefusedWithHint()
    {
        QFETCH(QString, host);
        QFETCH(QString, message);
        QCOMPARE(ProxySettings::CheckHost(host), message);
        Q_INIT_RESOURCE(client_i18n);
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/client"));
        QVERIFY(zvTranslateMgr::SetCurLangCfg(QStringLiteral("en")));
        // Log capture starts before the page is built, so every line the page writes is searched
        // for the password.
        testsupport::LogCapture log;
        {
            NetworkSettingPage page;
            page.show();
            page.findChild<QRadioButton*>(QStringLiteral("ProxyHttp"))->click();
            auto* hostEdit = page.findChild<zvLineEdit*>(QStringLiteral("ProxyHostEdit"));
            QTest::keyClicks(hostEdit, host);
            QTest::keyClicks(page.findChild<zvLineEdit*>(QStringLiteral("ProxyPortEdit")), QStringLiteral("3128"));
            QCOMPARE(hostEdit->property("status").toString(), QStringLiteral("error"));
            auto* error = page.findChild<zvLabel*>(QStringLiteral("FieldError"));
            QVERIFY(error && error->isVisible());
            // qstrlen("client.") is 7, so mid(7) strips the prefix and leaves the English text
            // shown with the en language set above.
            QCOMPARE(error->text(), message.mid(int(qstrlen("client."))));
            QVERIFY(!page.findChild<zvPushButton*>(QStringLiteral("Dark"))->isEnabled());
            // SaveData is called directly, bypassing the disabled button, to show that saving
            // itself also refuses the bad host.
            page.SaveData();
        }
        QCOMPARE(m_pAccount->proxyHost, QString());
        // Either the host key was never written or it holds an empty string; both count as nothing
        // saved.
        QVERIFY(!PublicEnv::Instance()->Contains(QStringLiteral("network.proxy_host"))
                || PublicEnv::Instance()->GetString(QStringLiteral("network.proxy_host")).isEmpty());
        QDirIterator files(m_pDir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("Pw-7781"), qPrintable(file.fileName()));
        }
        for (const QString& line : log.Lines())
            QVERIFY2(!line.contains(QLatin1String("Pw-7781")), qPrintable(line));
    }

    // A configuration edited by hand may hold a whole address with its password: not used, not logged.
    void storedAddressWithPasswordNotLogged()
    {
        // Stands for a configuration file edited by hand, with a whole address, password included,
        // written into the host key.
        PublicEnv::Instance()->SetValue(QStringLiteral("network.proxy_type"), 1);
        PublicEnv::Instance()->SetValue(QStringLiteral("network.proxy_host"),
                                        QStringLiteral("user:Pw-7781@proxy.example.org"));
        PublicEnv::Instance()->SetValue(QStringLiteral("network.proxy_port"), 3128);
        testsupport::LogCapture log;
        QCOMPARE(ProxySettings::Load(*PublicEnv::Instance()).nType, int(ProxySettings::None));
        // The log records that the stored proxy was rejected, and the loop below checks that the
        // stored password is not quoted.
        QVERIFY(log.Logged(QStringLiteral("The stored proxy is not valid")));
        for (const QString& line : log.Lines())
            QVERIFY2(!line.contains(QLatin1String("Pw-7781")), qPrintable(line));
    }

    // Without a scheme handler the sign-on page comes with a window to copy it and paste the link back;
    // the pasted link takes the road of every link.
    void signOnWindowWithoutHandler()
    {
        QList<QUrl> opened;
        UrlSink sink(&opened);
        // The sink replaces the http handler, so the sign-on page lands in opened instead of a
        // browser, and the handler check is forced to report that no scheme handler is registered.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "open");
        SchemeLinks::SetHandlerCheck([]() { return false; });
        const QUrl page(QStringLiteral("http://127.0.0.1:4711/sso?ticket=t"));
        QVERIFY(SignOnReturnDialog::OpenUrl(QStringLiteral("AccountLoginHelper::SsoLogin"), page, nullptr));
        QCOMPARE(opened, QList<QUrl>{page});
        SignOnReturnDialog* dialog = nullptr;
        // The dialog appears after OpenUrl returns, so QTRY_VERIFY polls the top-level widgets
        // until a visible one is found.
        QTRY_VERIFY((dialog = FindDialog()) != nullptr);
        QCOMPARE(dialog->findChild<zvLineEdit*>(QStringLiteral("SignOnPageEdit"))->text(), page.toString());

        auto* field = dialog->findChild<zvLineEdit*>(QStringLiteral("ReturnLinkEdit"));
        auto* next = dialog->findChild<zvPushButton*>(QStringLiteral("Dark"));
        // A link with a different scheme and host leaves Next disabled; only a link in the
        // application's own scheme enables it.
        QTest::keyClicks(field, QStringLiteral("https://elsewhere.example/x"));
        QVERIFY(!next->isEnabled());
        field->clear();
        const QString link = QStringLiteral("corvane://account.corvane.local/ssologin?ticket=t&account=li.na&domain=cobalt");
        QTest::keyClicks(field, link);
        QVERIFY(next->isEnabled());
        next->click();
        // Clicking Next hands the pasted link to the account interface as a scheme link, the same
        // road other links take.
        QCOMPARE(m_pAccount->schemeUrls, QList<QUrl>{QUrl(link)});

        // With a handler registered no window is offered.
        SchemeLinks::SetHandlerCheck([]() { return true; });
        // The dialog from the first half must be gone before the second half can show that none
        // appears.
        QTRY_VERIFY(FindDialog() == nullptr);
        QVERIFY(SignOnReturnDialog::OpenUrl(QStringLiteral("AccountLoginHelper::SsoLogin"), page, nullptr));
        // Waits 50 ms so a dialog shown after a delay would have time to appear before the check.
        QTest::qWait(50);
        QVERIFY(FindDialog() == nullptr);
        // Restores the default handler check and the http handler so later tests use the real
        // desktop services.
        SchemeLinks::SetHandlerCheck(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

private:
    // Returns the first visible SignOnReturnDialog among the top-level widgets, or null; hidden
    // dialogs do not count.
    static SignOnReturnDialog* FindDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<SignOnReturnDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Both are created in init and released in cleanup, and the fake is unregistered from the
    // router before it is deleted.
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<FakeAccountInterface> m_pAccount;
};

QTEST_MAIN(tst_NetworkSettingPage)
#include "tst_networksettingpage.moc"
