// Every login page of the home window, the second-factor page, the set-password dialog and the robot check,
// laid out at their real size in every offered language: each label, button text and placeholder fits its
// widget, no two shown controls side by side overlap, the pages keep to one form column with their titles
// on its edge, titles end in more than one word, and no button touches its dialog's edge. CTest runs it at
// the normal scale and again at twice the scale (QT_SCALE_FACTOR=2), where the longest language has the
// least room.
#include "AccessibilityWalk.h"
#include "AccountTestEnv.h"
#include "FakeBrowserViewFactory.h"
#include "HomePages.h"
#include "HostWindow.h"
#include "LayoutCheck.h"

#include "services/CountryCallingCodeHelper.h"
#include "view/HomeWindow.h"
#include "windows/AccountWindowMgr.h"
#include "windows/SetPasswordFrame.h"

#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/translate/zvTranslateMgr.h"

#include <QDir>
#include <QtTest>

using testsupport::HomePages;

namespace {

// Beyond the home window's pages: the set-password window, at each of its steps.
const int kDialogCodeStep = -1;
const int kDialogPasswordStep = -2;
// The robot check that a code request raises.
const int kRobotCheck = -3;

// Object names of the pages' titles.
const QStringList kTitles{QStringLiteral("TitleLbl"), QStringLiteral("TitleText"),
                          QStringLiteral("EnterpriseChosenText"), QStringLiteral("ScanTitleLbl")};
// Nominal room between a dialog's buttons and its edges.
const int kDialogEdgeGap = 16;

QString Report(const QString& what, const QStringList& faults)
{
    return what + QStringLiteral(":\n") + faults.join(QLatin1Char('\n'));
}

} // namespace

class tst_LoginPageLayout : public QObject
{
    Q_OBJECT

    testsupport::AccountTestEnv m_env{testsupport::AccountTestEnv::Options{true, true, true, false}};
    testsupport::FakeBrowserViewFactory m_browser;

    // Saved for a look when CORVANE_SHOT_DIR is set.
    static void Shoot(QWidget* window, const QString& lang, const QString& name)
    {
        const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QString file = QStringLiteral("%1_%2@%3x.png").arg(name, lang, qEnvironmentVariable("QT_SCALE_FACTOR", "1"));
        file.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
        window->grab().save(QDir(dir).filePath(file));
    }

private slots:
    void initTestCase() { QVERIFY(DefaultStyleSheet::Apply(*qApp)); }
    void init()
    {
        m_env.SetUp();
        CountryCallingCodeHelper::CreateInstance()->Load(QStringLiteral(SHIPPED_CALLING_CODES));
    }
    void cleanup()
    {
        ModalPopMgr::GetInstance()->CloseEverything();
        zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en"));
        m_env.TearDown();
    }

    void textsFitAndNothingOverlaps_data();
    void textsFitAndNothingOverlaps();
};

void tst_LoginPageLayout::textsFitAndNothingOverlaps_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("page");
    for (const QString& lang : zvTranslateMgr::SupportedLangs()) {
        for (int i = 0; i < HomePages().size(); ++i)
            QTest::newRow(qPrintable(lang + QLatin1Char(' ') + QLatin1String(HomePages().at(i).name))) << lang << i;
        QTest::newRow(qPrintable(lang + QStringLiteral(" set password dialog"))) << lang << kDialogCodeStep;
        QTest::newRow(qPrintable(lang + QStringLiteral(" set password dialog, new password")))
            << lang << kDialogPasswordStep;
        QTest::newRow(qPrintable(lang + QStringLiteral(" robot check"))) << lang << kRobotCheck;
    }
}

void tst_LoginPageLayout::textsFitAndNothingOverlaps()
{
    QFETCH(QString, lang);
    QFETCH(int, page);
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang) || lang == QLatin1String("en"));

    QWidget* window = nullptr;
    QScopedPointer<HomeWindow> home;
    QScopedPointer<testsupport::HostWindow> host;
    QString name;
    QWidget* shown = nullptr;
    if (page >= 0) {
        // The home window at the smallest size the client lets it have.
        home.reset(new HomeWindow);
        home->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        home->resize(home->minimumSize());
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home.data()));
        shown = HomePages().at(page).bring(home.data());
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        window = home.data();
        name = QString::fromLatin1(HomePages().at(page).name);
    } else if (page == kRobotCheck) {
        host.reset(new testsupport::HostWindow);
        AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(QString(), QStringLiteral("13800000000"), 0);
        QTRY_VERIFY((window = testsupport::VisibleNamed(QStringLiteral("RobotCheckDialog"))));
        name = QStringLiteral("robot check");
    } else {
        host.reset(new testsupport::HostWindow);
        AccountWindowMgr::GetInstance()->ShowSetPasswordDialog();
        QTRY_VERIFY((window = testsupport::VisibleNamed(QStringLiteral("SetPasswordDialog"))));
        if (page == kDialogPasswordStep)
            window->findChild<SetPasswordFrame*>()->ShowPasswordStep();
        name = page == kDialogPasswordStep ? QStringLiteral("set password dialog, new password")
                                           : QStringLiteral("set password dialog");
    }
    // The layouts settle, the dialog follows its content.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCoreApplication::processEvents();
    Shoot(window, lang, name);

    const QStringList clipped = testsupport::ClippedTexts(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(Report(QStringLiteral("Texts that do not fit"), clipped)));
    const QStringList overlapping = testsupport::OverlappingSiblings(window);
    QVERIFY2(overlapping.isEmpty(), qPrintable(Report(QStringLiteral("Overlapping controls"), overlapping)));
    const QStringList lone = testsupport::LoneLastWords(window, kTitles);
    QVERIFY2(lone.isEmpty(), qPrintable(Report(QStringLiteral("Titles ending in a lone word"), lone)));
    if (page >= 0) {
        QWidget* right = window->findChild<QWidget*>(QStringLiteral("RightContentFrame"));
        QVERIFY(right);
        const QRect column(right->mapTo(window, right->contentsRect().topLeft()), right->contentsRect().size());
        const QStringList off = testsupport::ColumnFaults(shown, column, window, kTitles);
        QVERIFY2(off.isEmpty(), qPrintable(Report(QStringLiteral("Off the form column"), off)));
    } else {
        const QStringList edge = testsupport::ButtonsAtEdge(window, kDialogEdgeGap);
        QVERIFY2(edge.isEmpty(), qPrintable(Report(QStringLiteral("Buttons at the dialog's edge"), edge)));
        window->close();
    }
}

QTEST_MAIN(tst_LoginPageLayout)
#include "tst_loginpagelayout.moc"
