/*
 * Tests the remembered-sign-in mask of SafePasswordEdit and the content rectangle of
 * ShadowRectPainter. SetRememberedSignIn fills the field with kMaskLength placeholder characters
 * while GetPassword stays empty and IsPasswordSetted reports true. The tests check that revealing,
 * copying and cutting leave mask and clipboard alone, and that any edit or undo drops the whole
 * mask.
 */
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/ShadowRectPainter.h"
#include "ui_base/widget/zvPushButton.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QPainter>
#include <QtTest>

// The remembered-sign-in mask of the password fields: it stands for a saved token and gives nothing away.
class tst_PasswordEdit : public QObject
{
    Q_OBJECT

private slots:
    void maskRevealsAndCopiesNothing();
    void anyEditClearsMask_data();
    void anyEditClearsMask();
    void undoDoesNotBringMaskBack();
    void shadowLeavesContentInside();
};

void tst_PasswordEdit::maskRevealsAndCopiesNothing()
{
    SafePasswordEdit edit(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_PHONE"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy eye(&edit, &PasswordEdit::OnPasswordVisiableBtnClicked);
    edit.SetRememberedSignIn();
    QVERIFY(edit.IsPasswordSetted());
    QVERIFY(edit.GetPassword().isEmpty());
    QCOMPARE(edit.text().size(), int(PasswordEdit::kMaskLength));
    edit.VisibleButton()->click();
    // The eye click leaves the echo mode and emits nothing while masked.
    QCOMPARE(edit.echoMode(), QLineEdit::Password);
    QCOMPARE(eye.count(), 0);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    edit.setFocus();
    edit.selectAll();
    QTest::keySequence(&edit, QKeySequence::Copy);
    QTest::keySequence(&edit, QKeySequence::Cut);
    // The clipboard was preset, so an unchanged text shows that neither copy nor cut wrote to it;
    // cut also left the mask in place.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(edit.IsPasswordSetted());
}

void tst_PasswordEdit::anyEditClearsMask_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("left");
    QTest::newRow("backspace") << 0 << "";
    QTest::newRow("typing") << 1 << "x";
    QTest::newRow("paste") << 2 << "pasted";
    QTest::newRow("program insert") << 3 << "z";
}

void tst_PasswordEdit::anyEditClearsMask()
{
    QFETCH(int, how);
    QFETCH(QString, left);
    SafePasswordEdit edit(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_EMAIL"));
    edit.show();
    edit.SetRememberedSignIn();
    edit.setFocus();
    // The caret goes after the mask so Backspace removes a character.
    edit.end(false);
    switch (how) {
    case 0:
        QTest::keyClick(&edit, Qt::Key_Backspace);
        break;
    case 1:
        QTest::keyClicks(&edit, QStringLiteral("x"));
        break;
    case 2:
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keySequence(&edit, QKeySequence::Paste);
        break;
    default:
        edit.insert(QStringLiteral("z"));
        break;
    }
    QVERIFY(!edit.IsPasswordSetted());
    // Any edit drops the whole mask: Backspace leaves nothing, typing leaves only "x".
    QCOMPARE(edit.GetPassword(), left);
    // The eye button is offered again once a real password is being entered.
    QVERIFY(!edit.VisibleButton()->isHidden());
}

void tst_PasswordEdit::undoDoesNotBringMaskBack()
{
    SafePasswordEdit edit(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_EMAIL"));
    edit.show();
    edit.SetRememberedSignIn();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keySequence(&edit, QKeySequence::Undo);
    // Undo does not restore the placeholder text.
    QVERIFY(edit.text().isEmpty());
    QVERIFY(!edit.IsPasswordSetted());
}

void tst_PasswordEdit::shadowLeavesContentInside()
{
    ShadowRectPainter painter(10, 6);
    painter.setPainterTotalRct(QRect(0, 0, 300, 200));
    // A 300x200 area less 10 on each side gives (10, 10, 280, 180).
    QCOMPARE(painter.ContentRect(), QRect(10, 10, 280, 180));
    painter.setPainterTotalRct(QRect(0, 0, 15, 15));
    QVERIFY(painter.ContentRect().isEmpty());
    QImage image(15, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(&p);
    p.end();
    // At 15x15 the margins leave no content, and painting leaves the centre pixel transparent.
    QCOMPARE(qAlpha(image.pixel(7, 7)), 0);
}

QTEST_MAIN(tst_PasswordEdit)
#include "tst_passwordedit.moc"
