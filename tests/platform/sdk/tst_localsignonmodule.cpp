// The sign-on page module as the local account service opens it: Qt Network comes with the first page and
// not before, and a module that is missing or wrong leaves single sign-on unavailable with one log line.

#include "LogCapture.h"

#include "LocalSignOnModule.h"
#include "LocalSignOnPage.h"
#include "loader/ModuleLoader.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using vorn::local::LocalSignOnModule;
using vorn::local::LocalSignOnPage;

namespace {

bool QtNetworkLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt5Network");
}

} // namespace

class tst_LocalSignOnModule : public QObject
{
    Q_OBJECT

private slots:
    // The module beside the SDK: nothing of Qt Network until a page is asked for, then a page that listens
    // only while open.
    void pageComesWithTheModule()
    {
        QVERIFY(!QtNetworkLoaded());
        QObject owner;
        LocalSignOnPage* page = LocalSignOnModule::Beside().CreatePage(&owner);
        QVERIFY(page);
        QCOMPARE(page->parent(), &owner);
        QVERIFY(QtNetworkLoaded());
        QVERIFY(!page->IsListening());
        QVERIFY(page->Open());
        QVERIFY(page->IsListening());
        QCOMPARE(page->PageUrl().host(), QStringLiteral("127.0.0.1"));
        QVERIFY(page->PageUrl().port() > 0);
        page->Close();
        QVERIFY(!page->IsListening());
        QCOMPARE(LocalSignOnModule::Beside().Module().Opened(), 1);
    }

    void unusableModuleGivesNoPage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing") << QDir::temp().filePath(QStringLiteral("no-such-folder/libzvsignonpage.so"))
                                 << "can not be loaded";
        QTest::newRow("not the module") << QStringLiteral(ZVLOG_LIBRARY_PATH) << "lacks zvsignonpage_create";
    }

    // Asked again and again (each ticket asks), it fails at once and says so once.
    void unusableModuleGivesNoPage()
    {
        QFETCH(QString, path);
        QFETCH(QString, logged);
        testsupport::LogCapture log;
        LocalSignOnModule module(path);
        QObject owner;
        QCOMPARE(module.CreatePage(&owner), nullptr);
        QCOMPARE(module.CreatePage(&owner), nullptr);
        QVERIFY(owner.children().isEmpty());
        QVERIFY(module.Module().Failed());
        QCOMPARE(log.Count(logged), 1);
        QCOMPARE(log.Count(QStringLiteral("single sign-on is unavailable in this run")), 1);
    }
};

QTEST_GUILESS_MAIN(tst_LocalSignOnModule)
#include "tst_localsignonmodule.moc"
