/*
 * Exercises the shared widget toolkit: named spacers in box layouts, label translation and
 * argument filling, the remembered-password and eye-button behaviour of the password edits,
 * LineEdit margins for inner widgets, EditorComboBox selection, deletion and Enter handling, and
 * CBaseTabWidget click reporting. Before each test function, init resets the translation manager
 * singleton, so no test sees a language another test switched to. Widgets are driven through
 * setters, simulated key and mouse clicks, or by emitting the drop-down's own signals. Results are
 * read back through getters and QSignalSpy.
 */
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvSpacerItem.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/CBaseTabWidget.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/PasswordEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QSignalSpy>
#include <QtTest>

class tst_UiBaseWidgets : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each one starts from the state Reset leaves
    // rather than from whatever a previous test set.
    void init() { zvTranslateMgr::GetInstance()->Reset(); }

    void namedSpacings_data();
    void namedSpacings();
    void labelTexts();
    void storedPasswordIsNeverRevealedAndReplacedOnEdit();
    void eyeButtonTogglesTypedPassword();
    void lineEditMakesRoomForInnerWidgets();
    void editorComboShowsIdAfterFirstBlank();
    void editorComboDeleteAndEnter();
    void tabClickReportsWithoutSwitching();
};

// Each row is one spacer: whether it is vertical, the name passed to the layout, and the pixel
// size expected along its axis, e.g. pV16Space must give 16.
void tst_UiBaseWidgets::namedSpacings_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("px");
    QTest::newRow("pV16Space") << true << "pV16Space" << 16;
    QTest::newRow("pH24Space") << false << "pH24Space" << 24;
    QTest::newRow("pV4Space") << true << "pV4Space" << 4;
}

void tst_UiBaseWidgets::namedSpacings()
{
    QFETCH(bool, vertical);
    QFETCH(QString, name);
    QFETCH(int, px);
    QWidget host;
    zvVBoxLayout layout(&host);
    // The vertical box layout takes horizontal spacers as well; no size is passed, so the name
    // alone decides the size.
    zvSpacerItem* item = vertical ? layout.AddVSpecing(name) : layout.AddHSpecing(name);
    QVERIFY(item);
    // FindSpecing must return the same pointer that was added, so a lookup by name reaches the
    // stored item.
    QCOMPARE(layout.FindSpecing(name), item);
    const QSize hint = item->sizeHint();
    // Along the spacer's axis the hint is the named size; across it the hint is 0, so a vertical
    // spacer adds no width and a horizontal one no height.
    QCOMPARE(vertical ? hint.height() : hint.width(), px);
    QCOMPARE(vertical ? hint.width() : hint.height(), 0);
    // An empty Orientations means the spacer never grows when the layout has room to spare.
    QCOMPARE(item->expandingDirections(), Qt::Orientations());

    zvHBoxLayout row;
    // The two-argument overload takes the width explicitly, here 10, and still registers the item
    // under the given name.
    zvSpacerItem* explicitItem = row.AddHSpecing(10, QStringLiteral("pH10Space"));
    QCOMPARE(explicitItem->sizeHint().width(), 10);
    QCOMPARE(row.FindSpecing(QStringLiteral("pH10Space")), explicitItem);
}

void tst_UiBaseWidgets::labelTexts()
{
    zvLabel label;
    // A text whose part before the first dot is a known context is translated; here the result is
    // the part after the dot.
    label.setText(QStringLiteral("common.Sign In"));
    QCOMPARE(label.text(), QStringLiteral("Sign In"));
    // Already translated texts are shown as given, dots and all.
    label.setText(QStringLiteral("Wrong code. Try again."));
    QCOMPARE(label.text(), QStringLiteral("Wrong code. Try again."));
    // With extra arguments and no %1 placeholders, the parts are joined with single spaces: "The
    // code goes to", "+86" and "138****0000" give one line.
    label.setText(QStringLiteral("The code goes to"), QStringLiteral("+86"), QStringLiteral("138****0000"));
    QCOMPARE(label.text(), QStringLiteral("The code goes to +86 138****0000"));
    // When the text holds %1 and %2, the arguments fill them in order instead of being appended.
    label.setText(QStringLiteral("Sent to %1 %2."), QStringLiteral("+1"), QStringLiteral("555****67"));
    QCOMPARE(label.text(), QStringLiteral("Sent to +1 555****67."));
}

void tst_UiBaseWidgets::storedPasswordIsNeverRevealedAndReplacedOnEdit()
{
    SafePasswordEdit edit(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_EMAIL"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // SetRememberedSignIn marks that a stored password exists without putting it in the edit, so
    // GetPassword is empty while IsPasswordSetted is true; the eye button and the context menu are
    // off in this state.
    edit.SetRememberedSignIn();
    QVERIFY(edit.IsPasswordSetted());
    QVERIFY(edit.GetPassword().isEmpty());
    QCOMPARE(edit.echoMode(), QLineEdit::Password);
    QVERIFY(edit.VisibleButton()->isHidden());
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);

    // Typing starts a new password instead of editing the remembered one.
    edit.setFocus();
    // Puts the cursor at the end without selecting, so keys would append to an edited value;
    // getting exactly "ab" shows the remembered password is replaced.
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QVERIFY(!edit.IsPasswordSetted());
    QCOMPARE(edit.GetPassword(), QStringLiteral("ab"));
    // Once the user has typed a password of their own, the eye button is shown again.
    QVERIFY(!edit.VisibleButton()->isHidden());

    edit.SetRememberedSignIn();
    // Backspace also drops the whole remembered password rather than one character of it, leaving
    // an empty password.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(!edit.IsPasswordSetted());
    QVERIFY(edit.GetPassword().isEmpty());
}

void tst_UiBaseWidgets::eyeButtonTogglesTypedPassword()
{
    PasswordEdit edit;
    QSignalSpy spy(&edit, &PasswordEdit::OnPasswordVisiableBtnClicked);
    edit.setText(QStringLiteral("typed"));
    QVERIFY(!edit.IsPasswordSetted());
    // Each click flips the visibility and reports the new state: the first click gives true and
    // Normal echo, the second gives false and Password echo.
    edit.VisibleButton()->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(edit.echoMode(), QLineEdit::Normal);
    edit.VisibleButton()->click();
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QCOMPARE(edit.echoMode(), QLineEdit::Password);
}

void tst_UiBaseWidgets::lineEditMakesRoomForInnerWidgets()
{
    LineEdit edit;
    edit.resize(300, 40);
    // The 90 px button goes on the right through AddWidget, and the 60 px plain widget on the
    // left.
    auto* button = new zvPushButton(QStringLiteral("account.Get SMS Code"), nullptr, QStringLiteral("LoginVerifyCodeBtn"));
    button->setFixedWidth(90);
    edit.AddWidget(button);
    auto* left = new QWidget();
    left->setFixedWidth(60);
    edit.SetLeftWidget(left);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // QTRY_ polls because the margins are updated after layout events; the right margin must cover
    // at least the button, the left one exactly the left widget.
    QTRY_VERIFY(edit.textMargins().right() >= 90);
    QCOMPARE(edit.textMargins().left(), 60);
    // The button's top-right corner must lie inside the edit, so the button is not pushed past the
    // right edge.
    QVERIFY(edit.rect().contains(button->mapTo(&edit, button->rect().topRight())));
    button->hide();
    // Hiding the button gives all its room back to the text.
    QTRY_COMPARE(edit.textMargins().right(), 0);
}

void tst_UiBaseWidgets::editorComboShowsIdAfterFirstBlank()
{
    EditorComboBox box(nullptr, QStringLiteral("AccountEdit"));
    box.SetItems({{QStringLiteral("+86 13800000000"), QStringLiteral("+86 13800000000")},
                  {QStringLiteral("+1 5551234567"), QStringLiteral("+1 5551234567")}});
    // The editor shows the text after the id's first blank, so "+86 13800000000" shows
    // "13800000000", while CurrentId keeps the full id.
    box.SetCurrentId(QStringLiteral("+86 13800000000"));
    QCOMPARE(box.text(), QStringLiteral("13800000000"));
    QCOMPARE(box.CurrentId(), QStringLiteral("+86 13800000000"));
    // An id with no blank is shown whole.
    box.SetCurrentId(QStringLiteral("+86"));
    QCOMPARE(box.text(), QStringLiteral("+86"));

    QSignalSpy selected(&box, &EditorComboBox::SignalItemSelected);
    QSignalSpy changed(&box, &EditorComboBox::textChanged);
    // Emitting the drop-down's signal acts as a user choosing row 1; the row index and that item's
    // id are reported.
    emit box.DropDown()->SignalRowChosen(1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 1);
    QCOMPARE(selected.at(0).at(1).toString(), QStringLiteral("+1 5551234567"));
    QCOMPARE(box.text(), QStringLiteral("5551234567"));
    // The text is in place before the selection is reported.
    QCOMPARE(changed.count(), 1);
}

void tst_UiBaseWidgets::editorComboDeleteAndEnter()
{
    EditorComboBox box;
    // Turns on per-item deletion and a clear-all entry whose text is a translation key.
    box.SetItemsDeletable(true);
    box.SetClearAllText(QStringLiteral("ui_base.Clear all history"));
    box.SetItems({{QStringLiteral("+86 13800000000"), QStringLiteral("a")},
                  {QStringLiteral("+86 13900000000"), QStringLiteral("b")}});
    QSignalSpy deleted(&box, &EditorComboBox::SignalItemDeleted);
    QSignalSpy cleared(&box, &EditorComboBox::SignalClearAll);
    QSignalSpy enter(&box, &EditorComboBox::SignalEnterKeyPressed);

    // Deleting row 0 reports its index and id and leaves one item, which moves to index 0.
    emit box.DropDown()->SignalRowDeleted(0);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 0);
    QCOMPARE(deleted.at(0).at(1).toString(), QStringLiteral("+86 13800000000"));
    QCOMPARE(box.Count(), 1);

    box.setText(QStringLiteral("13900000000"));
    // Enter reports the index of the item whose shown text equals the editor text: "13900000000"
    // matches the remaining item, now at index 0.
    QTest::keyClick(box.Editor(), Qt::Key_Return);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(enter.at(0).at(0).toInt(), 0);
    box.setText(QStringLiteral("1"));
    // Keypad Enter is handled like Return; "1" matches no item in full, so -1 is reported.
    QTest::keyClick(box.Editor(), Qt::Key_Enter);
    QCOMPARE(enter.at(1).at(0).toInt(), -1);

    // Clear-all from the drop-down is reported once and empties the list.
    emit box.DropDown()->SignalClearAll();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(box.Count(), 0);
}

void tst_UiBaseWidgets::tabClickReportsWithoutSwitching()
{
    // Tabs are keyed by an action string; the first tab added becomes the current one.
    CBaseTabWidget tabs(nullptr, QStringLiteral("PhoneSwtichTabWidget"));
    tabs.AddTab(QStringLiteral("PASSWORD_LOGIN"), QStringLiteral("account.password"));
    tabs.AddTab(QStringLiteral("SMS_CODE_LOGIN"), QStringLiteral("account.Verification code"));
    QCOMPARE(tabs.CurrentAction(), QStringLiteral("PASSWORD_LOGIN"));
    QSignalSpy spy(&tabs, &CBaseTabWidget::SignalOnTabClickChange);
    // A click only emits SignalOnTabClickChange with the clicked action.
    tabs.TabButton(QStringLiteral("SMS_CODE_LOGIN"))->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("SMS_CODE_LOGIN"));
    // The owner decides whether the mode changes.
    QCOMPARE(tabs.CurrentAction(), QStringLiteral("PASSWORD_LOGIN"));
    // SetCurrentAction is what switches, and it sets the dynamic "selected" property to true on
    // the chosen button and false on the others.
    tabs.SetCurrentAction(QStringLiteral("SMS_CODE_LOGIN"));
    QCOMPARE(tabs.TabButton(QStringLiteral("SMS_CODE_LOGIN"))->property("selected").toBool(), true);
    QCOMPARE(tabs.TabButton(QStringLiteral("PASSWORD_LOGIN"))->property("selected").toBool(), false);
}

QTEST_MAIN(tst_UiBaseWidgets)
#include "tst_uibasewidgets.moc"
