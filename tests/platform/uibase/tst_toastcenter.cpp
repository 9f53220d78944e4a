/*
 * Tests ToastCenter and the ShowToastTip entry points. init resets translation and toast history,
 * shows a 640×480 host and installs a top-window provider returning it, so toasts placed over the
 * top window parent to that host. cleanup removes the provider before deleting the host, so it
 * never hands out a freed widget. The tests cover ConvertToTip's code table, requests that must
 * show nothing, placement and the toastShown signal, timed removal with its callback, replacement
 * of a shown toast, and layer-0 toasts that are windows of their own.
 */
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/toast/ToastTip.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

class tst_ToastCenter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void convertToTip_data();
    void convertToTip();
    void requestsThatShowNothing_data();
    void requestsThatShowNothing();
    void codeToastShowsItsTextOverTheTopWindow();
    void toastGoesAwayAndRunsItsCallback();
    void newToastReplacesTheShownOne();
    void screenToastIsAWindowOfItsOwn();

private:
    // Created in each init and deleted in each cleanup; the provider hands out this pointer
    // between the two.
    QWidget* m_pHost = nullptr;
};

void tst_ToastCenter::init()
{
    // Both singletons outlive single tests, so they are reset to keep one test's language or toast
    // history out of the next.
    zvTranslateMgr::GetInstance()->Reset();
    ToastCenter::GetInstance()->ClearHistory();
    m_pHost = new QWidget();
    m_pHost->resize(640, 480);
    m_pHost->show();
    // Waiting for exposure makes the host's geometry final before the centring checks compare
    // against it.
    QVERIFY(QTest::qWaitForWindowExposed(m_pHost));
    // A local copy is captured so the provider holds the widget pointer itself, not this test
    // object.
    QWidget* host = m_pHost;
    SetTopWindowProvider([host]() { return host; });
}

void tst_ToastCenter::cleanup()
{
    // The provider goes first; deleting the host while it is still installed would leave it
    // returning a dangling pointer.
    SetTopWindowProvider(nullptr);
    delete m_pHost;
    m_pHost = nullptr;
}

void tst_ToastCenter::convertToTip_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("hasText");
    QTest::newRow("wrong password") << 901000 << true;
    QTest::newRow("no such account") << 901003 << true;
    QTest::newRow("locked") << 901025 << true;
    QTest::newRow("privacy not agreed") << 902108 << true;
    QTest::newRow("page unavailable") << 420001 << true;
    QTest::newRow("no meeting server") << 131157 << true;
    QTest::newRow("account unavailable") << 131078 << true;
    QTest::newRow("long inactivity") << 131127 << true;
    // Codes missing from the table, including zero and negative ones, resolve to empty text rather
    // than a fallback.
    QTest::newRow("unknown") << 123456 << false;
    QTest::newRow("success code") << 900200 << false;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("negative") << -1 << false;
}

void tst_ToastCenter::convertToTip()
{
    QFETCH(int, code);
    QFETCH(bool, hasText);
    const QString text = ConvertToTip(code);
    QCOMPARE(!text.isEmpty(), hasText);
    // A text is always resolved, never the raw key.
    if (hasText)
        QVERIFY(!text.startsWith(QStringLiteral("ui_base.")));
}

void tst_ToastCenter::requestsThatShowNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("text");
    // A false show flag suppresses the toast even when text or a known code is given.
    QTest::newRow("show flag false") << 0 << false << "You are in a meeting";
    QTest::newRow("show flag false with code") << 901000 << false << "";
    // With the flag set, empty text and no code, or a code the table lacks, leaves nothing to
    // show.
    QTest::newRow("empty text, no code") << 0 << true << "";
    QTest::newRow("empty text, unknown code") << 777777 << true << "";
}

void tst_ToastCenter::requestsThatShowNothing()
{
    QFETCH(int, code);
    QFETCH(bool, show);
    QFETCH(QString, text);
    QSignalSpy spy(ToastCenter::GetInstance(), &ToastCenter::toastShown);
    _ShowTipInfo info;
    info.nTipCode = code;
    info.bShow = show;
    info.strText = text;
    ShowToastTip(info);
    // Showing nothing means no signal, no current toast and no history entry.
    QCOMPARE(spy.count(), 0);
    QVERIFY(!ToastCenter::GetInstance()->CurrentToast());
    QVERIFY(ToastCenter::GetInstance()->LastToasts().isEmpty());
}

void tst_ToastCenter::codeToastShowsItsTextOverTheTopWindow()
{
    QSignalSpy spy(ToastCenter::GetInstance(), &ToastCenter::toastShown);
    ShowToastTip(901003, 0);
    QCOMPARE(spy.count(), 1);
    // toastShown carries the resolved text first and the code second.
    QCOMPARE(spy.at(0).at(0).toString(), ConvertToTip(901003));
    QCOMPARE(spy.at(0).at(1).toInt(), 901003);

    ToastTip* toast = ToastCenter::GetInstance()->CurrentToast();
    QVERIFY(toast);
    QCOMPARE(toast->objectName(), QStringLiteral("ToastTip"));
    // A code toast parents to the provider's widget, sits centred on it and lets mouse events
    // through to the host.
    QCOMPARE(toast->parentWidget(), m_pHost);
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->geometry().center(), m_pHost->rect().center());
    QVERIFY(toast->testAttribute(Qt::WA_TransparentForMouseEvents));

    const QList<_ShowTipInfo> shown = ToastCenter::GetInstance()->LastToasts();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().strText, ConvertToTip(901003));
}

void tst_ToastCenter::toastGoesAwayAndRunsItsCallback()
{
    int finished = 0;
    _ShowTipInfo info;
    info.strText = QStringLiteral("Saved");
    info.nTipType = 2;
    // A 50 ms duration keeps the wait short; the type is exposed on the widget as the "tipType"
    // property.
    info.nDurationMs = 50;
    info.funcFinished = [&finished]() { ++finished; };
    ShowToastTip(info);
    QPointer<ToastTip> toast = ToastCenter::GetInstance()->CurrentToast();
    QVERIFY(toast);
    QCOMPARE(toast->property("tipType").toInt(), 2);
    // The QPointer turns null once the toast is deleted; the 3 second timeout leaves slack over
    // the 50 ms duration.
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 3000);
    // The finished callback runs exactly once when the toast goes away.
    QCOMPARE(finished, 1);
}

void tst_ToastCenter::newToastReplacesTheShownOne()
{
    ShowToastTip(QStringLiteral("first"));
    QPointer<ToastTip> first = ToastCenter::GetInstance()->CurrentToast();
    ShowToastTip(QStringLiteral("second"));
    ToastTip* second = ToastCenter::GetInstance()->CurrentToast();
    QVERIFY(second && second != first);
    QCOMPARE(second->Text(), QStringLiteral("second"));
    // The replaced toast is deleted later, not at once, hence the wait; the history keeps both
    // texts.
    QTRY_VERIFY(!first);
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().size(), 2);
}

// Layer 0: a window of its own, centred on the screen; on Wayland, where a window cannot place itself on the
// screen, tied to the top window and centred on it.
void tst_ToastCenter::screenToastIsAWindowOfItsOwn()
{
    _ShowTipInfo info;
    info.strText = QStringLiteral("Copied");
    info.nLayer = 0;
    ShowToastTip(info);
    ToastTip* toast = ToastCenter::GetInstance()->CurrentToast();
    QVERIFY(toast);
    QVERIFY(toast->isWindow());
    // Showing a window of its own may be deferred, so visibility is polled.
    QTRY_VERIFY(toast->isVisible());
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QCOMPARE(toast->windowHandle()->transientParent(), m_pHost->windowHandle());
        QCOMPARE(toast->geometry().center(), m_pHost->geometry().center());
    } else {
        QCOMPARE(toast->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    }
}

QTEST_MAIN(tst_ToastCenter)
#include "tst_toastcenter.moc"
