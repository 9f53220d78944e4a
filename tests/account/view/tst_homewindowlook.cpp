/*
 * Each data row sets the language and whether the policy was agreed, then shows the window at the
 * smallest size it allows. ClippedTexts then scans every visible label and button, and the test
 * fails listing each clipped one. It finally checks the width of the right-hand form and, when
 * asked, saves a picture.
 */
#include "ViewTestEnv.h"

#include "view/HomeWindow.h"

#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/widget/IconTextButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>

// Renders the real home window with the client's style sheet in both languages and checks that no text is
// cut off. With CORVANE_SHOT_DIR set, the renderings are saved there as PNG files to be looked at.
class TstHomeWindowLook : public QObject
{
    Q_OBJECT

    ViewTestEnv m_env;

    // A label counts as clipped when its contents width plus one pixel is below its text's advance
    // width, or when it is shorter than one line. Example: a 120 px contents rect passes text
    // needing 121 px and fails at 122 px. Word-wrapping labels are skipped because their width
    // does not bound the text.
    static QStringList ClippedTexts(QWidget* root)
    {
        QStringList clipped;
        for (QLabel* label : root->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(root) || label->text().isEmpty() || label->wordWrap())
                continue;
            const int need = label->fontMetrics().horizontalAdvance(label->text());
            const QMargins m = label->contentsMargins();
            if (label->contentsRect().width() + 1 < need || label->height() < label->fontMetrics().height())
                clipped << QStringLiteral("%1 \"%2\" %3<%4").arg(label->objectName(), label->text()).arg(label->width()).arg(need + m.left() + m.right());
        }
        // Buttons are compared on their whole width without margins, icon or padding, so a button
        // exactly as wide as its text passes.
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(root) || button->text().isEmpty())
                continue;
            const int need = button->fontMetrics().horizontalAdvance(button->text());
            if (button->width() < need)
                clipped << QStringLiteral("%1 \"%2\" %3<%4").arg(button->objectName(), button->text()).arg(button->width()).arg(need);
        }
        return clipped;
    }

private slots:
    void init()
    {
        m_env.SetUp();
        // The style sheet is applied before any window is built, so the measured sizes include the
        // client's styling.
        QVERIFY(DefaultStyleSheet::Apply(*qApp));
    }
    void cleanup() { m_env.TearDown(); }

    void nothingClipped_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("en") << "en" << true;
        QTest::newRow("zh_CN") << "zh_CN" << true;
        QTest::newRow("en, first start") << "en" << false;
    }
    void nothingClipped()
    {
        QFETCH(QString, lang);
        QFETCH(bool, agreed);
        if (agreed)
            m_env.SetAgreed(true);
        zvTranslateMgr::SetCurLangCfg(lang);
        HomeWindow window;
        window.setWindowFlag(Qt::FramelessWindowHint);
        // Using the larger of minimumSizeHint and minimumSize gives the tightest size, where
        // clipping shows first.
        window.resize(window.minimumSizeHint().expandedTo(window.minimumSize()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The short wait lets posted layout and style events settle before anything is measured.
        QTest::qWait(50);
        const QStringList clipped = ClippedTexts(&window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        // The form keeps its width, centred to the right of the welcome panel.
        QWidget* right = window.findChild<QWidget*>(QStringLiteral("RightContentFrame"));
        QVERIFY(right);
        QCOMPARE(right->width(), 360);

        const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            // The name holds the language, "_first" for the unagreed row and the device pixel
            // ratio, e.g. home_en_first_x1.png at ratio 1.
            const QString name = QStringLiteral("home_%1%2_x%3.png")
                                     .arg(lang, agreed ? QString() : QStringLiteral("_first"))
                                     .arg(window.devicePixelRatioF());
            QVERIFY(window.grab().save(QDir(dir).filePath(name)));
        }
    }
};

QTEST_MAIN(TstHomeWindowLook)
#include "tst_homewindowlook.moc"
