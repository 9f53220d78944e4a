#include "ui_base/widget/AccessibilityHelper.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The editable drop-downs of the login pages: search by the shown part, delete one item, clear all.
class tst_EditorComboBox : public QObject
{
    Q_OBJECT

private slots:
    void searchMatchesShownPart_data();
    void searchMatchesShownPart();
    void deleteReportsOwnerIndexWhileFiltered();
    void typingThatKeepsTheRowsResetsTheHighlight();
    void deleteButtonSitsOnTheRowItDeletes();
    void rowsHaveTheirHeight();
    void listNeverEndsAcrossAControl_data();
    void listNeverEndsAcrossAControl();
    void clearAllEmptiesList();
    void enterReportsMatchingItem();
    void completerSignals();
    void tabLeavesTheOpenList();
    void sortedTabOrderTakesTheBoxAsOneStop();

private:
    static EditorComboBox* Accounts(QWidget* parent)
    {
        auto* box = new EditorComboBox(parent, QStringLiteral("AccountEdit"));
        box->SetItemsDeletable(true);
        box->SetClearAllText(QStringLiteral("ui_base.Clear all history"));
        box->SetItems({{"+86 13800000000", "+86 13800000000"},
                       {"+86 13900000000", "+86 13900000000"},
                       {"+44 7700900123", "+44 7700900123"}});
        return box;
    }
};

void tst_EditorComboBox::searchMatchesShownPart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    QTest::newRow("prefix") << "139" << 1;
    QTest::newRow("common part") << "00" << 3;
    QTest::newRow("calling code is not searched") << "+86" << 0;
    QTest::newRow("no match") << "555" << 0;
}

void tst_EditorComboBox::searchMatchesShownPart()
{
    QFETCH(QString, typed);
    QFETCH(int, rows);
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->Editor()->setFocus();
    QTest::keyClicks(box->Editor(), typed);
    QCOMPARE(box->DropDown()->RowCount(), rows);
    QCOMPARE(box->IsDropDownVisible(), rows > 0);
    QCOMPARE(box->CurrentId(), typed);
    box->HideDropDown();
}

void tst_EditorComboBox::deleteReportsOwnerIndexWhileFiltered()
{
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    window.show();
    QTest::keyClicks(box->Editor(), QStringLiteral("7700"));
    QCOMPARE(box->DropDown()->RowCount(), 1);
    QSignalSpy deleted(box, &EditorComboBox::SignalItemDeleted);
    emit box->DropDown()->SignalRowDeleted(box->DropDown()->OwnerIndexAtRow(0));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 2);
    QCOMPARE(deleted.at(0).at(1).toString(), QStringLiteral("+44 7700900123"));
    QCOMPARE(box->Count(), 2);
    QCOMPARE(box->IndexOfId(QStringLiteral("+44 7700900123")), -1);
    // Bad indexes from outside are ignored.
    emit box->DropDown()->SignalRowDeleted(7);
    QCOMPARE(deleted.count(), 1);
    box->HideDropDown();
}

// The same rows after a key are kept, not refilled; the highlight and the delete button go as after a refill.
void tst_EditorComboBox::typingThatKeepsTheRowsResetsTheHighlight()
{
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->Editor()->setFocus();
    QTest::keyClicks(box->Editor(), QStringLiteral("0"));
    QCOMPARE(box->DropDown()->RowCount(), 3);
    auto* list = box->DropDown()->findChild<QListWidget*>();
    QVERIFY(list);
    QListWidgetItem* first = list->item(0);
    list->setCurrentRow(1);
    auto* deleteBtn = box->DropDown()->findChild<QPushButton*>(QStringLiteral("ItemDeleteBtn"));
    QVERIFY(deleteBtn && deleteBtn->isVisible());

    QTest::keyClicks(box->Editor(), QStringLiteral("0"));
    QCOMPARE(box->DropDown()->RowCount(), 3);
    QCOMPARE(list->item(0), first);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(box->DropDown()->CurrentOwnerIndex(), -1);
    QVERIFY(!deleteBtn->isVisible());

    // A key that drops rows refills the list.
    QTest::keyClicks(box->Editor(), QStringLiteral("9"));
    QCOMPARE(box->DropDown()->RowCount(), 1);
    QCOMPARE(list->count(), 1);
    box->HideDropDown();
}

void tst_EditorComboBox::deleteButtonSitsOnTheRowItDeletes()
{
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(box->Editor(), QStringLiteral("00"));
    QCOMPARE(box->DropDown()->RowCount(), 3);
    auto* list = box->DropDown()->findChild<QListWidget*>();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    // Plain rows with one delete button, which goes to the current row.
    QCOMPARE(box->DropDown()->findChildren<QPushButton*>(QStringLiteral("ItemDeleteBtn")).size(), 1);
    auto* deleteBtn = box->DropDown()->findChild<QPushButton*>(QStringLiteral("ItemDeleteBtn"));
    list->setCurrentRow(2);
    QVERIFY(deleteBtn->isVisible());
    QVERIFY(list->visualItemRect(list->item(2)).contains(deleteBtn->geometry().center()));

    QSignalSpy deleted(box, &EditorComboBox::SignalItemDeleted);
    QTest::mouseClick(deleteBtn, Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 2);
    QCOMPARE(deleted.at(0).at(1).toString(), QStringLiteral("+44 7700900123"));

    // A click on a row still chooses it by its owner index.
    QSignalSpy chosen(box, &EditorComboBox::SignalItemSelected);
    box->ShowDropDown();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 1);
    box->HideDropDown();
}

// Every row as high as the list reserves for it, after the items changed too: no rows squeezed together over an
// empty band.
void tst_EditorComboBox::rowsHaveTheirHeight()
{
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = box->DropDown()->findChild<QListWidget*>();
    QVERIFY(list);
    for (int round = 0; round < 2; ++round) {
        box->ShowDropDown();
        QVERIFY(box->IsDropDownVisible());
        QTRY_COMPARE(list->count(), 3);
        const int rowHeight = list->sizeHintForRow(0);
        QVERIFY(rowHeight >= 24);
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->visualItemRect(list->item(row)), QRect(0, row * rowHeight, list->viewport()->width(), rowHeight));
        QCOMPARE(list->viewport()->height(), list->count() * rowHeight);
        box->HideDropDown();
        box->SetItems({{"+86 13700000000", "+86 13700000000"},
                       {"+86 13800000000", "+86 13800000000"},
                       {"+44 7700900123", "+44 7700900123"}});
    }
}

void tst_EditorComboBox::listNeverEndsAcrossAControl_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("covered");
    // Where the button's top lies against the list's own lower edge.
    QTest::newRow("list ends near the button's foot") << -26 << true;
    QTest::newRow("list ends just inside the button") << -2 << true;
    QTest::newRow("button clear of the list") << 8 << false;
}

// The saved accounts' list opening over the Sign In button: its lower edge never runs through the button,
// leaving a strip of it (and a clipped letter) showing under the list.
void tst_EditorComboBox::listNeverEndsAcrossAControl()
{
    QFETCH(int, shift);
    QFETCH(bool, covered);
    QWidget window;
    window.resize(360, 480);
    EditorComboBox* box = Accounts(&window);
    box->setGeometry(0, 0, 360, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->ShowDropDown();
    const int natural = box->DropDown()->height();
    box->HideDropDown();

    auto* button = new QPushButton(QStringLiteral("Sign in"), &window);
    button->setGeometry(0, 40 + natural + shift, 360, 40);
    button->show();
    box->ShowDropDown();
    ComboDropDownList* list = box->DropDown();
    QVERIFY(list->isVisible());
    const QRect listArea(list->mapToGlobal(QPoint(0, 0)), list->size());
    const QRect buttonArea(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (covered) {
        QVERIFY2(listArea.bottom() >= buttonArea.bottom(), qPrintable(QStringLiteral("list ends at %1, the button at %2")
                                                                          .arg(listArea.bottom())
                                                                          .arg(buttonArea.bottom())));
    } else {
        QCOMPARE(list->height(), natural);
    }
    // The rows keep their height and place; what is added lies under them.
    auto* rows = list->findChild<QListWidget*>();
    QCOMPARE(rows->visualItemRect(rows->item(0)).top(), 0);
    QCOMPARE(rows->visualItemRect(rows->item(2)).height(), rows->sizeHintForRow(0));
}

void tst_EditorComboBox::clearAllEmptiesList()
{
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    window.show();
    box->ShowDropDown();
    QVERIFY(box->IsDropDownVisible());
    auto* clearAll = box->DropDown()->findChild<QPushButton*>(QStringLiteral("ClearAllBtn"));
    QVERIFY(clearAll && clearAll->isVisible());
    QSignalSpy cleared(box, &EditorComboBox::SignalClearAll);
    clearAll->click();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(box->Count(), 0);
    QVERIFY(!box->IsDropDownVisible());
    // Nothing to show any more: the list stays closed.
    box->ShowDropDown();
    QVERIFY(!box->IsDropDownVisible());
}

void tst_EditorComboBox::enterReportsMatchingItem()
{
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    window.show();
    QSignalSpy enter(box, &EditorComboBox::SignalEnterKeyPressed);
    box->SetCurrentId(QStringLiteral("+86 13900000000"));
    QCOMPARE(box->text(), QStringLiteral("13900000000"));
    QTest::keyClick(box->Editor(), Qt::Key_Return);
    box->setText(QStringLiteral("123"));
    QTest::keyClick(box->Editor(), Qt::Key_Enter);
    QCOMPARE(enter.count(), 2);
    QCOMPARE(enter.at(0).at(0).toInt(), 1);
    QCOMPARE(enter.at(1).at(0).toInt(), -1);
}

void tst_EditorComboBox::completerSignals()
{
    QWidget window;
    auto* box = new CompleterComboBox(&window, QStringLiteral("AccountEdit"));
    box->SetClearAllText(QStringLiteral("ui_base.Clear all history"));
    box->SetCompleterData({QStringLiteral("li@acme.com"), QStringLiteral("wu@beta.org")});
    window.show();
    QSignalSpy selected(box, &CompleterComboBox::ItemSelected);
    QSignalSpy deleted(box, &CompleterComboBox::DataDeleted);
    QSignalSpy cleared(box, &CompleterComboBox::ClearAllData);
    QTest::keyClicks(box->Editor(), QStringLiteral("BETA"));
    QCOMPARE(box->DropDown()->RowCount(), 1);
    emit box->DropDown()->SignalRowChosen(box->DropDown()->OwnerIndexAtRow(0));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 1);
    QCOMPARE(box->text(), QStringLiteral("wu@beta.org"));
    emit box->DropDown()->SignalRowDeleted(0);
    QCOMPARE(deleted.at(0).at(0).toInt(), 0);
    QCOMPARE(box->CompleterData(), QStringList{QStringLiteral("wu@beta.org")});
    emit box->DropDown()->SignalClearAll();
    QCOMPARE(cleared.count(), 1);
    QVERIFY(box->CompleterData().isEmpty());
}

// Keys go to the open list; Tab there closes it and moves on from the field, as without the list.
void tst_EditorComboBox::tabLeavesTheOpenList()
{
    QWidget window;
    EditorComboBox* box = Accounts(&window);
    auto* next = new QPushButton(QStringLiteral("Next"), &window);
    next->move(0, 80);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->Editor()->setFocus();
    QTest::keyClicks(box->Editor(), QStringLiteral("138"));
    QTRY_VERIFY(box->IsDropDownVisible());
    QWidget* list = box->DropDown()->findChild<QListWidget*>();
    QVERIFY(list);
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(!box->IsDropDownVisible());
    QTRY_COMPARE(QApplication::focusWidget(), next);
    QCOMPARE(box->text(), QStringLiteral("138"));
}

// The box hands its focus to its editor, and Qt's Tab walk stops at the box's own place in the chain: the
// reading order has to move the box, not only its editor. Built out of order to catch a box left behind.
void tst_EditorComboBox::sortedTabOrderTakesTheBoxAsOneStop()
{
    QWidget window;
    window.resize(300, 300);
    EditorComboBox* box = Accounts(&window);
    box->setGeometry(0, 100, 200, 30);
    auto* above = new QPushButton(QStringLiteral("Above"), &window);
    above->setGeometry(0, 0, 100, 30);
    auto* below = new QPushButton(QStringLiteral("Below"), &window);
    below->setGeometry(0, 200, 100, 30);
    window.show();
    window.activateWindow();
    // Keys go to the focus widget, which an inactive window does not have (a busy display activates late).
    QVERIFY(QTest::qWaitForWindowActive(&window));
    AccessibilityHelper::SortTabOrder(&window);

    above->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), above);
    QList<QWidget*> forward;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget();
    }
    QCOMPARE(forward, (QList<QWidget*>{box->Editor(), below, above}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), below);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), box->Editor());
}

QTEST_MAIN(tst_EditorComboBox)
#include "tst_editorcombobox.moc"
