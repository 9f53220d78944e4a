/*
 * Checks the ui_base dialogs with Qt Test: how the primary, cancel and close buttons answer
 * Return, Enter, Escape and clicks; how texts follow the language; HighDpiMgr registration; and
 * the kept, stretched frame painting. Each test builds its dialog on the stack, shows it and waits
 * until it is exposed before sending keys or grabbing pixels. init runs before every test, so each
 * one starts from the translation manager's reset state rather than a language an earlier test
 * set. QSignalSpy counts the Confirm and Cancel answers, and the frame tests compare
 * DialogFrame::Render with DialogFrame::Draw pixel by pixel.
 */
#include "ui_base/dialog/BusyIndicator.h"
#include "ui_base/dialog/DialogFrame.h"
#include "ui_base/dialog/MessageDialog.h"
#include "ui_base/dialog/ProgressDialog.h"
#include "ui_base/dialog/RoundShadowSimpleDialog.h"
#include "ui_base/dialog/SharpShadowSimpleDialog.h"
#include "ui_base/dialog/TextDialog.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/HighDpiMgr.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A dialog built the way plugins build theirs: its own buttons in the content box.
class AgreeLikeDialog : public MessageDialog
{
public:
    // The seven constructor arguments are passed as they stand. primaryIsFoundByName expects
    // PrimaryButton() to return dark even though light is added first, so it depends on these two
    // buttons as built here.
    AgreeLikeDialog() : MessageDialog(QString(), nullptr, false, false, false, false, true)
    {
        // Registering in the constructor records "AgreeLikeDialog" rather than a base class's
        // name, as dialogsRegisterUnderTheirClassName checks.
        HighDpiMgr::Register(this, "AgreeLikeDialog");
        light = new zvPushButton(GetContentBox(), QStringLiteral("Light"));
        dark = new zvPushButton(GetContentBox(), QStringLiteral("Dark"));
        GetContentLayout()->addWidget(light);
        GetContentLayout()->addWidget(dark);
    }
    zvPushButton* light;
    zvPushButton* dark;
};

} // namespace

class tst_Dialogs : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test slot; textsFollowTheLanguage relies on it to start with untranslated
    // English texts.
    void init() { zvTranslateMgr::GetInstance()->Reset(); }

    void returnAndEnterTriggerThePrimary_data();
    void returnAndEnterTriggerThePrimary();
    void primaryIsFoundByName();
    void disabledPrimaryIgnoresReturn();
    void escapeFollowsTheCloseButton();
    void closeButtonAnswersCancelOnce();
    void progressDialogShowsBusyText();
    void textsFollowTheLanguage();
    void dialogsRegisterUnderTheirClassName();
    void frameFollowsSizeAndColour();
    void stretchedFrameLooksDrawn_data();
    void stretchedFrameLooksDrawn();
};

// The third row sends Return to the focused cancel button, and the dialog must still answer with
// the primary, not with the focused button.
void tst_Dialogs::returnAndEnterTriggerThePrimary_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusOnSecondary");
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("Return with the cancel button focused") << int(Qt::Key_Return) << true;
}

void tst_Dialogs::returnAndEnterTriggerThePrimary()
{
    QFETCH(int, key);
    QFETCH(bool, focusOnSecondary);
    TextDialog dialog;
    dialog.SetText(QStringLiteral("Sign out?"));
    QSignalSpy confirm(&dialog, &TextDialog::Confirm);
    QSignalSpy cancel(&dialog, &TextDialog::Cancel);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* target = &dialog;
    if (focusOnSecondary) {
        dialog.CancelButton()->setFocus();
        target = dialog.CancelButton();
    }
    // In every row Confirm fires exactly once, Cancel never, and the dialog hides with
    // QDialog::Accepted as its result.
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(confirm.count(), 1);
    QCOMPARE(cancel.count(), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_Dialogs::primaryIsFoundByName()
{
    AgreeLikeDialog dialog;
    QSignalSpy dark(dialog.dark, &QPushButton::clicked);
    QSignalSpy light(dialog.light, &QPushButton::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.PrimaryButton(), dialog.dark);
    // Enter goes to the dialog, not to a button, and must click only the dark button.
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QCOMPARE(dark.count(), 1);
    QCOMPARE(light.count(), 0);
}

void tst_Dialogs::disabledPrimaryIgnoresReturn()
{
    TextDialog dialog;
    QSignalSpy confirm(&dialog, &TextDialog::Confirm);
    // The button is disabled before show, so Return must neither emit Confirm nor close the
    // dialog.
    dialog.ConfirmButton()->setEnabled(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(confirm.count(), 0);
    QVERIFY(dialog.isVisible());
}

void tst_Dialogs::escapeFollowsTheCloseButton()
{
    TextDialog prompt;
    // With both the close button and the cancel button hidden, Escape has nothing to answer: the
    // prompt stays open and Cancel is not emitted.
    prompt.SetCtrlBtnVisible(false);
    prompt.CancelButton()->setVisible(false);
    QSignalSpy cancel(&prompt, &TextDialog::Cancel);
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    QTest::keyClick(&prompt, Qt::Key_Escape);
    QVERIFY(prompt.isVisible());
    QCOMPARE(cancel.count(), 0);

    // Showing the close button again is enough for Escape to emit Cancel once and hide the prompt.
    prompt.SetCtrlBtnVisible(true);
    QTest::keyClick(&prompt, Qt::Key_Escape);
    QVERIFY(!prompt.isVisible());
    QCOMPARE(cancel.count(), 1);

    // With a cancel button and no close button, Escape answers like the cancel button.
    TextDialog question;
    question.SetCtrlBtnVisible(false);
    QSignalSpy answered(&question, &TextDialog::Cancel);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    QTest::keyClick(&question, Qt::Key_Escape);
    QCOMPARE(answered.count(), 1);
}

void tst_Dialogs::closeButtonAnswersCancelOnce()
{
    // With these arguments the cancel button starts hidden, so the title bar's close button, found
    // by its object name "CloseBtn", is the only way out; one click must emit Cancel once and no
    // Confirm.
    TextDialog dialog(nullptr, Qt::ApplicationModal, QStringLiteral("ForceLogoutDialog"), true, false);
    QSignalSpy cancel(&dialog, &TextDialog::Cancel);
    QSignalSpy confirm(&dialog, &TextDialog::Confirm);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.CancelButton()->isHidden());
    QCOMPARE(dialog.TitleBar()->CloseButton()->objectName(), QStringLiteral("CloseBtn"));
    dialog.TitleBar()->CloseButton()->click();
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(confirm.count(), 0);
    QVERIFY(!dialog.isVisible());
}

void tst_Dialogs::progressDialogShowsBusyText()
{
    ProgressDialog progress;
    progress.SetCancelBtnVisible(false);
    // The "ui_base." prefix is dropped from the displayed text even without a language change:
    // "ui_base.Loading..." reads "Loading...".
    progress.SetText(QStringLiteral("ui_base.Loading..."));
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    QCOMPARE(progress.Text(), QStringLiteral("Loading..."));
    QVERIFY(progress.Indicator()->IsRunning());
    const int angle = progress.Indicator()->Angle();
    // QTRY_VERIFY keeps the event loop running until the angle moves, which proves the indicator
    // is animating and not only flagged as running.
    QTRY_VERIFY(progress.Indicator()->Angle() != angle);
    QVERIFY(progress.CancelButton()->isHidden());
    // Nothing to confirm and nothing to escape to.
    QTest::keyClick(&progress, Qt::Key_Escape);
    // With the cancel button hidden, neither Escape nor Return may close the progress dialog.
    QTest::keyClick(&progress, Qt::Key_Return);
    QVERIFY(progress.isVisible());
    // Once Cancel is offered, Escape answers it.
    QSignalSpy cancelled(&progress, &ProgressDialog::Cancel);
    progress.SetCancelBtnVisible(true);
    QTest::keyClick(&progress, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!progress.isVisible());
    // Closing through Cancel must also stop the indicator.
    QVERIFY(!progress.Indicator()->IsRunning());
}

void tst_Dialogs::textsFollowTheLanguage()
{
    TextDialog dialog;
    dialog.SetTitle(QStringLiteral("ui_base.You have been signed out"));
    dialog.SetText(QStringLiteral("ui_base.This Account does not exist"));
    dialog.SetConfirmText(QStringLiteral("ui_base.OK"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.Title(), QStringLiteral("You have been signed out"));
    QCOMPARE(dialog.ConfirmButton()->text(), QStringLiteral("OK"));

    // QTRY_COMPARE polls, so the title may be retranslated some time after SetCurLang returns. The
    // cancel text was never set here, yet it is expected in Chinese too, so the default button
    // texts also follow the language.
    zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("zh_CN"));
    QTRY_COMPARE(dialog.Title(), QString::fromUtf8("您已退出登录"));
    QCOMPARE(dialog.Text(), QString::fromUtf8("该账号不存在"));
    QCOMPARE(dialog.ConfirmButton()->text(), QString::fromUtf8("确定"));
    QCOMPARE(dialog.CancelButton()->text(), QString::fromUtf8("取消"));
}

void tst_Dialogs::dialogsRegisterUnderTheirClassName()
{
    TextDialog text;
    ProgressDialog progress;
    // The third argument becomes the object name, as the check on round.objectName() below shows.
    RoundShadowSimpleDialog round(nullptr, true, QStringLiteral("CloudAccelerateSettingDialog"), true, false, false,
                                  true, true);
    SharpShadowSimpleDialog sharp;
    AgreeLikeDialog agree;
    QCOMPARE(HighDpiMgr::RegisteredName(&text), QStringLiteral("TextDialog"));
    QCOMPARE(HighDpiMgr::RegisteredName(&progress), QStringLiteral("ProgressDialog"));
    QCOMPARE(HighDpiMgr::RegisteredName(&round), QStringLiteral("RoundShadowSimpleDialog"));
    QCOMPARE(HighDpiMgr::RegisteredName(&sharp), QStringLiteral("SharpShadowSimpleDialog"));
    QCOMPARE(HighDpiMgr::RegisteredName(&agree), QStringLiteral("AgreeLikeDialog"));
    QCOMPARE(round.objectName(), QStringLiteral("CloudAccelerateSettingDialog"));
    // The round dialog needs a positive corner radius and the sharp one exactly 0, which tells the
    // two shadow styles apart.
    QCOMPARE(round.CornerRadius() > 0, true);
    QCOMPARE(sharp.CornerRadius(), 0);
    // No scaling at a factor of 1.0.
    QCOMPARE(HighDpiMgr::ScaleFactor(), 1.0);
    QCOMPARE(HighDpiMgr::Scaled(16), 16);
}

// The shadow and the box are drawn once and kept; a new size or colour must draw them again.
void tst_Dialogs::frameFollowsSizeAndColour()
{
    MessageDialog dialog;
    dialog.resize(360, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The shadow must be wider than 1 pixel, so the ring and edge probes read different bands.
    const int shadow = dialog.ShadowWidth();
    QVERIFY(shadow > 1);
    // The innermost shadow ring halfway down the right side, and the box's own edge on the left.
    const auto ring = [&dialog, shadow]() {
        const QImage image = dialog.grab().toImage();
        return image.pixelColor(image.width() - shadow, image.height() / 2);
    };
    const auto edge = [&dialog, shadow]() {
        const QImage image = dialog.grab().toImage();
        return image.pixelColor(shadow, image.height() / 2);
    };
    QVERIFY(ring().alpha() > 0);
    QCOMPARE(edge(), QColor(Qt::white));

    // After the resize the kept frame has to be drawn again; the innermost ring must still be
    // shadow and the box edge still white.
    dialog.resize(480, 320);
    QTRY_COMPARE(dialog.size(), QSize(480, 320));
    QVERIFY(ring().alpha() > 0);
    QCOMPARE(edge(), QColor(Qt::white));

    // SetBoxColor must drop the kept frame: the very next grab reads the new colour, with no QTRY
    // wait.
    dialog.SetBoxColor(QColor(0xF7, 0xF8, 0xFA));
    QCOMPARE(edge(), QColor(0xF7, 0xF8, 0xFA));
}

void tst_Dialogs::stretchedFrameLooksDrawn_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<QColor>("shadowColor");
    QTest::addColumn<QColor>("box");
    // The rows cover ratios 1, 1.25, 1.5, 2 and 3, odd sizes whose scaled size is fractional, a
    // sharp frame (radius 0), no shadow, a translucent box and a size too small to hold the
    // corners.
    const QColor light(0, 0, 0, 40);
    const QColor dark(0, 0, 0, 140);
    QTest::newRow("round, 1") << QSize(420, 300) << 1.0 << 8 << 12 << light << QColor(Qt::white);
    QTest::newRow("round, 2") << QSize(420, 300) << 2.0 << 8 << 12 << light << QColor(Qt::white);
    QTest::newRow("round, odd size, 2") << QSize(377, 615) << 2.0 << 8 << 12 << light << QColor(Qt::white);
    QTest::newRow("round, 1.5") << QSize(420, 300) << 1.5 << 8 << 12 << light << QColor(Qt::white);
    QTest::newRow("round, odd size, 1.25") << QSize(377, 211) << 1.25 << 8 << 12 << dark << QColor(0x2B, 0x2D, 0x31);
    QTest::newRow("sharp, 1") << QSize(300, 200) << 1.0 << 0 << 8 << light << QColor(0xF7, 0xF8, 0xFA);
    QTest::newRow("sharp, 3") << QSize(301, 199) << 3.0 << 0 << 8 << dark << QColor(Qt::white);
    QTest::newRow("translucent box") << QSize(200, 120) << 2.0 << 8 << 12 << light << QColor(255, 255, 255, 200);
    QTest::newRow("no shadow") << QSize(200, 120) << 1.0 << 6 << 0 << light << QColor(Qt::white);
    QTest::newRow("smaller than the corners") << QSize(40, 30) << 2.0 << 8 << 12 << light << QColor(Qt::white);
}

// The frame is made from a small one stretched; it must look like the frame drawn at the window's size.
void tst_Dialogs::stretchedFrameLooksDrawn()
{
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    QFETCH(int, radius);
    QFETCH(int, shadow);
    QFETCH(QColor, shadowColor);
    QFETCH(QColor, box);
    const DialogFrame::Look look{radius, shadow, shadowColor, box};
    // Emptying the cache means the first round really builds the frame and the second round reads
    // it back from the cache.
    DialogFrame::ClearCache();
    // Twice: made, then taken from what was kept.
    for (int round = 0; round < 2; ++round) {
        const QImage made = DialogFrame::Render(size, dpr, look);
        // The reference is painted directly at the full size with the same ratio on a transparent
        // premultiplied image, so both images have the same pixel grid.
        QImage drawn(made.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(dpr);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        DialogFrame::Draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), look);
        painter.end();
        // The pixel size is the logical size times the ratio, rounded: 377x211 at 1.25 gives
        // 471.25x263.75, which becomes 471x264.
        QCOMPARE(made.size(), (QSizeF(size) * dpr).toSize());
        QCOMPARE(made.devicePixelRatio(), dpr);
        int worst = 0;
        QPoint where;
        for (int y = 0; y < made.height(); ++y) {
            for (int x = 0; x < made.width(); ++x) {
                const QRgb a = made.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // d is the largest per-channel difference at one pixel; worst keeps the largest
                // over the whole image and where it was, for the failure message.
                const int d = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                                   qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
                if (d > worst) {
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        }
        // A difference of up to 2 out of 255 is accepted for rounding. For example, (10,20,30,40)
        // against (12,20,29,40) gives d = 2 and passes.
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("off by %1 at %2,%3").arg(worst).arg(where.x()).arg(where.y())));
    }
}

// QTEST_MAIN creates the application object the widgets need, and the included moc file supplies
// the Q_OBJECT code for the test class declared in this file.
QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
