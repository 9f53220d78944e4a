/*
 * Tests for ModalPopMgr, which shows widgets over a mask laid on the window given by
 * TopWindowProvider and keeps one pop per type and id. Request builds the same centred,
 * mask-click-proof request of type 0 for each test, and Box makes an unparented fixed-size widget
 * to pop. init shows an 800x600 host and makes it the top window; cleanup closes every pop,
 * removes the provider, deletes the host and runs deferred deletions, so each test starts with no
 * mask and no registered pops. The cases cover refused and repeated ids, the ways a pop can end,
 * close-all by type, caller-owned widgets, the standalone fallback, Tab confinement and focus
 * restoration.
 */
#include "ui_base/dialog/TextDialog.h"
#include "ui_base/modal/CCommonMaskWindowProxy.h"
#include "ui_base/modal/ModalMaskWidget.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Type 0 matches the type the modModalPop_* lookups below pass; mask clicks do not close, so a pop
// ends only through the paths the tests use. deleteOnClose false leaves the widget to its owner.
DATA_MODAL_INFO Request(const QString& id, QWidget* widget, bool deleteOnClose = true)
{
    DATA_MODAL_INFO info;
    info.nPopType = 0;
    info.strPopId = id;
    info.pWidget = widget;
    info.nMaskMode = 1;
    info.nAlignment = Qt::AlignCenter;
    info.bCloseOnMaskClick = false;
    info.bDeleteOnClose = deleteOnClose;
    return info;
}

// A fixed size gives the centring checks a definite geometry; the widget has no parent until the
// manager places it.
QWidget* Box(int w = 200, int h = 100)
{
    auto* box = new QWidget();
    box->setFixedSize(w, h);
    return box;
}

} // namespace

class tst_ModalPopMgr : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void popCoversTheHostAndCentresTheWidget();
    void onePopPerId();
    void samePopAgainIsRaisedNotRefused();
    void closingEndsThePopAndTheMask_data();
    void closingEndsThePopAndTheMask();
    void closeAllTouchesOnlyItsType();
    void callerOwnedWidgetSurvivesTheMask();
    void withoutTopWindowThePopStandsAlone();
    void tabStaysInTheTopPop();
    void focusGoesBackAfterThePop_data();
    void focusGoesBackAfterThePop();

private:
    QWidget* m_pHost = nullptr;
};

void tst_ModalPopMgr::init()
{
    m_pHost = new QWidget();
    m_pHost->resize(800, 600);
    m_pHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pHost));
    QWidget* host = m_pHost;
    // The lambda copies the pointer, not this, and hands the host out as the window to mask.
    SetTopWindowProvider([host]() { return host; });
}

void tst_ModalPopMgr::cleanup()
{
    // Pops are closed while the provider and host still exist.
    ModalPopMgr::GetInstance()->CloseEverything();
    SetTopWindowProvider(nullptr);
    delete m_pHost;
    m_pHost = nullptr;
    // Flushes deleteLater calls so no mask or widget from this test is found by the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ModalPopMgr::popCoversTheHostAndCentresTheWidget()
{
    QWidget* box = Box();
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("LoginProgress"), box)));
    ModalMaskWidget* mask = ModalMaskWidget::FindOn(m_pHost);
    QVERIFY(mask);
    QVERIFY(mask->isVisible());
    // The mask covers the whole host, in host coordinates.
    QCOMPARE(mask->geometry(), m_pHost->rect());
    QVERIFY(mask->IsDimmed());
    QCOMPARE(box->parentWidget(), mask);
    // A 200x100 box in 800x600 sits at (300, 250); both rectangles then have the centre (399,
    // 299).
    QCOMPARE(box->geometry().center(), m_pHost->rect().center());

    // The pop follows the window when it is resized.
    m_pHost->resize(1000, 700);
    // The resize is handled through events, so the mask geometry is awaited.
    QTRY_COMPARE(mask->geometry(), m_pHost->rect());
    QCOMPARE(box->geometry().center(), m_pHost->rect().center());
}

void tst_ModalPopMgr::onePopPerId()
{
    QSignalSpy refused(ModalPopMgr::GetInstance(), &ModalPopMgr::SignalPopRefused);
    QWidget* first = Box();
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("KickOffDialog"), first)));
    QPointer<QWidget> second = Box();
    // Same id with a different widget is refused and the refusal signalled once.
    QVERIFY(!modModalPop_PopWidget(Request(QStringLiteral("KickOffDialog"), second)));
    QCOMPARE(refused.count(), 1);
    // The id still maps to the first widget.
    QCOMPARE(modModalPop_GetPopWidget(0, QStringLiteral("KickOffDialog")), first);
    // The refused widget was handed over for deletion and is not left behind.
    QTRY_VERIFY(!second);

    // Another id is its own pop on the same mask.
    QWidget* third = Box();
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("SetNameDialog"), third)));
    QCOMPARE(ModalMaskWidget::FindOn(m_pHost)->PopCount(), 2);
    // The newest pop is on top.
    QCOMPARE(ModalMaskWidget::FindOn(m_pHost)->TopPop(), third);
}

void tst_ModalPopMgr::samePopAgainIsRaisedNotRefused()
{
    QWidget* box = Box();
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("LoginProgress"), box)));
    // The same widget under the same id is accepted again and stays a single pop.
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("LoginProgress"), box)));
    QCOMPARE(ModalMaskWidget::FindOn(m_pHost)->PopCount(), 1);
    QVERIFY(box->isVisible());
}

void tst_ModalPopMgr::closingEndsThePopAndTheMask_data()
{
    // how picks the case in the switch below.
    QTest::addColumn<int>("how");
    QTest::newRow("CloseMaskChild") << 0;
    QTest::newRow("widget closes itself") << 1;
    QTest::newRow("widget hides itself") << 2;
    QTest::newRow("widget deleted") << 3;
    QTest::newRow("dialog answered") << 4;
}

void tst_ModalPopMgr::closingEndsThePopAndTheMask()
{
    QFETCH(int, how);
    // The dialog is application modal on its own; the mask must still notice its end.
    auto* dialog = new TextDialog(nullptr, Qt::ApplicationModal, QStringLiteral("AccountNotExistDialog"));
    QPointer<TextDialog> widget = dialog;
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("AccountNotExistDialog"), dialog)));
    // The mask is expected to go away once its last pop ends, so a QPointer watches it.
    QPointer<ModalMaskWidget> mask = ModalMaskWidget::FindOn(m_pHost);
    QVERIFY(mask);

    switch (how) {
    case 0: modModalPop_CloseMaskChild(0, QStringLiteral("AccountNotExistDialog")); break;
    case 1: dialog->close(); break;
    case 2: dialog->hide(); break;
    // Deleting the widget outright must unregister it too.
    case 3: delete dialog; break;
    case 4: dialog->ConfirmButton()->click(); break;
    }
    // The registration is gone at once, while the mask and widget may be deleted later, hence the
    // QTRY checks.
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("AccountNotExistDialog")));
    QTRY_VERIFY(!mask);
    QTRY_VERIFY(!widget);
    // The id is free again.
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("AccountNotExistDialog"), Box())));
}

void tst_ModalPopMgr::closeAllTouchesOnlyItsType()
{
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("SetNameDialog"), Box())));
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("NeedSetPasswordDialog"), Box())));
    auto* window = new QWidget();
    window->resize(400, 400);
    window->show();
    DATA_POP_MASK_INFO inner = Request(QStringLiteral("RecreateBreakoutRoomDialog"), Box(100, 50));
    // Masks a separate window; such pops are registered under kWindowMaskPopType, as the checks
    // below show.
    QVERIFY(CCommonMaskWindowProxy::ShowWidgetToWindowMask(window, inner));
    QVERIFY(ModalMaskWidget::FindOn(window));

    // Closes pops of type 0 only; the window mask pop stays.
    modModalPop_CloseAllWidget(0);
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("SetNameDialog")));
    QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("NeedSetPasswordDialog")));
    QVERIFY(ModalPopMgr::GetInstance()->IsPopExist(CCommonMaskWindowProxy::kWindowMaskPopType,
                                                   QStringLiteral("RecreateBreakoutRoomDialog")));

    // Window mask pops need their own close call.
    CCommonMaskWindowProxy::CloseAllMaskWidget(window);
    QVERIFY(!ModalPopMgr::GetInstance()->IsPopExist(CCommonMaskWindowProxy::kWindowMaskPopType,
                                                    QStringLiteral("RecreateBreakoutRoomDialog")));
    delete window;
}

void tst_ModalPopMgr::callerOwnedWidgetSurvivesTheMask()
{
    // On the stack and requested with deleteOnClose false, so the manager must not delete it.
    QWidget owned;
    owned.setFixedSize(120, 60);
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("Robot_Check"), &owned, false)));
    QCOMPARE(owned.parentWidget(), ModalMaskWidget::FindOn(m_pHost));
    modModalPop_CloseMaskChild(0, QStringLiteral("Robot_Check"));
    // On close the widget is taken off the mask and hidden, so the mask's deletion does not
    // destroy it.
    QCOMPARE(owned.parentWidget(), nullptr);
    QVERIFY(owned.isHidden());
    // The mask's removal is deferred; after the flush it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ModalMaskWidget::FindOn(m_pHost));
}

void tst_ModalPopMgr::withoutTopWindowThePopStandsAlone()
{
    // No top window means nothing to lay a mask on.
    SetTopWindowProvider([]() -> QWidget* { return nullptr; });
    auto* dialog = new TextDialog();
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("AgreePrivacy"), dialog)));
    QVERIFY(dialog->isWindow());
    QVERIFY(dialog->isVisible());
    // The pop then shows as its own application-modal window.
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(TopWindowProvider::IsFloating(dialog));
    QVERIFY(!ModalMaskWidget::FindOn(m_pHost));
    QPointer<TextDialog> guard = dialog;
    modModalPop_CloseAllWidget(0);
    // Close-all still deletes it, since the request asked for deletion on close.
    QTRY_VERIFY(!guard);
}

// Keyboard users cannot Tab out of a pop into what the mask covers; Shift+Tab wraps the other way.
void tst_ModalPopMgr::tabStaysInTheTopPop()
{
    // An edit under the mask that holds the focus before the pop.
    auto* covered = new QLineEdit(m_pHost);
    covered->show();
    m_pHost->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_pHost));
    covered->setFocus();
    auto* dialog = new TextDialog();
    // With this the focus cycle checked below has just two stops, cancel and confirm.
    dialog->SetCtrlBtnVisible(false);
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("AccountNotExistDialog"), dialog)));
    QAbstractButton* cancel = dialog->CancelButton();
    QAbstractButton* confirm = dialog->ConfirmButton();
    // Popping moves the focus into the dialog.
    QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == dialog);

    QVector<QWidget*> visited;
    cancel->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    // Tab from cancel reaches confirm and wraps back to cancel, never to the covered edit.
    QCOMPARE(visited, (QVector<QWidget*>{confirm, cancel, confirm, cancel}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Backtab from cancel, the first stop, wraps to confirm, the last.
    QCOMPARE(QApplication::focusWidget(), confirm);
}

void tst_ModalPopMgr::focusGoesBackAfterThePop_data()
{
    QTest::addColumn<bool>("disableMeanwhile");
    QTest::newRow("same control") << false;
    // A code button that counts down meanwhile: the edit it sits in takes the focus.
    QTest::newRow("control off by then") << true;
}

void tst_ModalPopMgr::focusGoesBackAfterThePop()
{
    QFETCH(bool, disableMeanwhile);
    // A second edit, so the fallback is shown to go to the button's parent and not just any
    // focusable widget.
    auto* first = new QLineEdit(m_pHost);
    auto* edit = new QLineEdit(m_pHost);
    edit->move(0, 40);
    auto* button = new QPushButton(QStringLiteral("Get code"), edit);
    first->show();
    edit->show();
    m_pHost->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_pHost));
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);

    auto* dialog = new TextDialog();
    QVERIFY(modModalPop_PopWidget(Request(QStringLiteral("Robot_Check"), dialog)));
    // The pop takes the focus from the button.
    QTRY_VERIFY(QApplication::focusWidget() != button);
    if (disableMeanwhile)
        button->setEnabled(false);
    modModalPop_CloseMaskChild(0, QStringLiteral("Robot_Check"));
    QCOMPARE(QApplication::focusWidget(), disableMeanwhile ? static_cast<QWidget*>(edit) : button);
}

QTEST_MAIN(tst_ModalPopMgr)
#include "tst_modalpopmgr.moc"
